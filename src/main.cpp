#include "app/PelnoriaApplication.h"

int main(int argc, char *argv[]) { return pelnoria::runPelnoria(argc, argv); }
