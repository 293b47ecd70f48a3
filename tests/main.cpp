#include <QApplication>

#include <gtest/gtest.h>

#include "platform/node.h"

int main(int argc, char** argv) {
    // Drawn off-screen: no display server is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tid::loadFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
