#pragma once
// The conversion window: copies the user folders into a backup folder, then converts
// every unit file of the old format below the users folder, with a status box, a
// progress bar and the share done.

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class FRMConvert : public QDialog
{
    Q_OBJECT
public:
    explicit FRMConvert(QWidget *parent = nullptr);
    ~FRMConvert() override;

    // Appends a line to the status box (emptied first once it holds more than 24000
    // characters) and lets the window repaint.
    void Status_Print(const QString &message);

    std::array<QLabel *, 2> LBLLabel {};
    QGroupBox *Frame1 = nullptr;
    QPlainTextEdit *txtStatus = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    std::array<QLabel *, 2> Label {}; // Label[1]: "% fertig"
    std::array<QPushButton *, 2> cmdAction {};

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void cmdAction_Click(int index);
    void File_CreateBackup();
    void FileSearch_Start();
    void WDUFiles_Convert();

    enum class Stage { Before, Running, Done };
    Stage m_stage = Stage::Before;
    qsizetype m_statusLength = 0;
};
