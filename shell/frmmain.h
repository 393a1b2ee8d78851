#pragma once
// The main window: full screen, black, with the centred panel that holds the mode pages.

#include <QWidget>

class QLabel;

class FRMMain : public QWidget
{
    Q_OBJECT
public:
    explicit FRMMain(QWidget *parent = nullptr);

    // Load event: caption, first status text, key-input state.
    void Form_Load();
    // Lays the panel out in the middle of the screen.
    void GUI_Initialize();
    // Opens the login window modally.
    void LoginProcess_Begin();

    QLabel *lblStatus = nullptr;
    int InputMode = -1;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *picBackground = nullptr;
    bool m_unloaded = false;
};
