#pragma once
#include <QElapsedTimer>
#include <cstdio>
inline double traceMs() {
    static QElapsedTimer t = [] { QElapsedTimer x; x.start(); return x; }();
    return t.nsecsElapsed() / 1e6;
}
#define TRACE(...) do { if (qEnvironmentVariableIsSet("PTRACE")) { std::fprintf(stderr, "%10.1f ", traceMs()); std::fprintf(stderr, __VA_ARGS__); std::fputc('\n', stderr);} } while (0)
