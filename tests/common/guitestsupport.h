#pragma once
// Support for the window tests: answering a modal window that a call under test opens.

#include "base/guipage.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `act` once on the modal window of type T as soon as one is open, looking every
// 10 ms; the looking ends with `context`.
template <typename T> void whenModal(QObject *context, std::function<void(T *)> act)
{
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// A main window that asks nothing of the page it hosts, for testing a page on its own.
class NoPageHost : public PageHost {
public:
    void Page_OpenAssistant() override { }
    QWidget *Page_Assistant() const override { return nullptr; }
    void Page_EndOfUse() override { }
    void Page_ShowKeyHelpBar(bool) override { }
    QWidget *Page_KeyHelpBar() const override { return nullptr; }
};
