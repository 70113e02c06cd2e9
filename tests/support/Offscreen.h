#pragma once

#include <QObject>
#include <QtGlobal>

// Widgets are drawn on the offscreen platform, also when a test or a
// benchmark is started by hand from a desktop session.
inline void selectOffscreenPlatform()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The base of every suite that makes widgets: QTEST_MAIN calls initMain
// before it makes the application.
class OffscreenSuite : public QObject {
public:
    static void initMain() { selectOffscreenPlatform(); }
};
