#pragma once
// Stands in for QtQmlIntegration/qqmlintegration.h where the QML development package is not
// installed: Debian 12's headers of Qt's text-to-speech module include it for one QML
// registration macro, which means nothing to a C++ program.
#ifndef QML_ELEMENT
#define QML_ELEMENT
#endif
