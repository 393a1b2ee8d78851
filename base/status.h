#pragma once
// The main window's status line. Core code writes to it through Status_OutPut; the main
// window installs the sink that shows the text (until then the text is only kept).

#include <QString>
#include <functional>

void Status_OutPut(const QString &text);
QString Status_Current();
void Status_SetSink(std::function<void(const QString &)> sink);
