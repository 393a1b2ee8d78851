#pragma once
// The update window: points the user to the homepage for a newer version. The unit
// reader opens it with its heading and text replaced to report a unit file of a newer
// format than this program reads.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class frmUpdate : public QDialog
{
    Q_OBJECT
public:
    // An empty title or text keeps the window's own.
    explicit frmUpdate(QWidget *parent = nullptr, const QString &title = QString(), const QString &text = QString());

    // Makes the unit reader show this window on a format conflict.
    static void install();

    std::array<QLabel *, 5> LBLLabel {};
    std::array<QPushButton *, 1> cmdAction {};
};
