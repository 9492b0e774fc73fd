#pragma once

#include <QApplication>
#include <QTest>

#include "app/ChromiumSetup.h"

// A Qt Test main for tests whose widgets hold Qt WebEngine browsers: the engine wants its
// graphics contexts shared before the application exists, and Chromium set up as the program
// sets it up.
#define PELLUCOR_WEBENGINE_TEST_MAIN(TestClass)                 \
  int main(int argc, char** argv) {                             \
    (void)pellucor::app::PrepareChromium();                     \
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); \
    QApplication application(argc, argv);                       \
    TestClass test;                                             \
    return QTest::qExec(&test, argc, argv);                     \
  }
