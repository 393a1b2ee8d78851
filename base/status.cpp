/*
 * Keeps the last status text and passes each new one to the sink; installing a sink shows the kept
 * text at once.
 */
#include "base/status.h"

namespace {
QString g_text;
std::function<void(const QString &)> g_sink;
} // namespace

void Status_OutPut(const QString &text)
{
    g_text = text;
    if (g_sink)
        g_sink(text);
}

QString Status_Current()
{
    return g_text;
}

void Status_SetSink(std::function<void(const QString &)> sink)
{
    g_sink = std::move(sink);
    if (g_sink)
        g_sink(g_text);
}
