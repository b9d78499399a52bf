#include "app/PelnoriaApplication.h"

#include <QApplication>

namespace pelnoria {

int runPelnoria(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return 0;
}

}  // namespace pelnoria
