#pragma once
// The splash window: the first window of the program. Its Load runs the start sequence
// (AppInfo, settings, folders, format check); TimerIntro then shows the main window
// behind it after 1500 ms and hands over to it 1600 ms later.

#include <QWidget>

class QLabel;
class QTimer;
class FRMMain;

class FRMIntro : public QWidget {
    Q_OBJECT
public:
    explicit FRMIntro(QWidget *parent = nullptr);

    // Runs the start sequence. Returns false when the program must end (a fatal report
    // was answered with "&Ende" under a test end hook).
    bool Form_Load();

    QLabel *IMGIntro = nullptr;
    QLabel *LBLVersion = nullptr;
    QLabel *lvlBetaInfo6 = nullptr;
    QTimer *TimerIntro = nullptr;

    FRMMain *mainWindow() const { return m_main; }

private:
    void TimerIntro_Timer();
    void formatCheck();
    void fitVersionLabel();

    FRMMain *m_main = nullptr;
};
