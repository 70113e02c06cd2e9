#pragma once

#include <QList>
#include <QPair>
#include <QString>

// What the suites that start the built program as a process of its own see
// of a run.

struct Run {
    int exitCode;
    QString out;
    QString err;
};

// Variables a case adds to the environment, by name and value.
using Environment = QList<QPair<QString, QString>>;
