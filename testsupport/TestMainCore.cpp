// The main of engine tests: QtCore only, as the engines themselves.
#include <QCoreApplication>

#include "testsupport/TestMainBody.h"

int main(int argc, char** argv) { return korvane::test::runTestMain<QCoreApplication>(argc, argv); }
