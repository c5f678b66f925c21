#pragma once
// The QuickSync pane of the main window (picQuickSync): its bars come with the window's command
// bars; below them the white area with the copy mode, the two folders and the pane's buttons.
#include <QWidget>

#include <array>

class QComboBox;
class QPushButton;
class qxFrame;

class QuickSyncBereich : public QWidget {
    Q_OBJECT
  public:
    explicit QuickSyncBereich(QWidget* parent = nullptr);

    QWidget* Flaeche = nullptr; // Picture2(4), below the bars
    QComboBox* cboKopiermodus = nullptr;
    std::array<QComboBox*, 2> cboOrdner{};
    std::array<QPushButton*, 2> cmdOrdnerNeu{}, cmdOrdnerOffnen{};
    std::array<QPushButton*, 4> cmdQuickSync{};
    std::array<qxFrame*, 3> qxQuickSync{};
};
