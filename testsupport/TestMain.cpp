// The main of window tests: widgets, fonts and event loops work headless.
#include <QApplication>

#include "testsupport/TestMainBody.h"

int main(int argc, char** argv) { return korvane::test::runTestMain<QApplication>(argc, argv); }
