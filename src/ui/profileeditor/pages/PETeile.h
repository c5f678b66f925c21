#pragma once
// What the arrangements of the pages make besides the table's controls (captions, frames without
// a setting of their own, buttons, pictures) and hand, typed, to the page that governs them. The
// arrangement fills its part while the editor is built; the page takes it when it is made.
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QWidget;
class PEOrdnerModel;
class Splitter2;
class qxFrame;

namespace PESeiten {

struct Teile {
    // Page 0: the direction pictures of the two-way modes and of the others, the mode's
    // description, and the copy templates (list, description, "Übernehmen").
    struct {
        QWidget* ZweiWege = nullptr;
        QWidget* EinWeg = nullptr;
        QPlainTextEdit* Beschreibung = nullptr;
        QComboBox* Vorlagen = nullptr;
        QPlainTextEdit* Vorlagenbeschreibung = nullptr;
        QPushButton* Uebernehmen = nullptr;
    } Kopiermodus;

    // Page 1: the frames of the file conflict, the structure conflict and the master; the reset
    // of the reference list; the captions beside the master's lists, after the timeout and after
    // the number of time-outs; the previews beside the four copy-name patterns.
    struct {
        std::array<qxFrame*, 3> Rahmen{};
        QPushButton* Referenzliste = nullptr;
        std::array<QLabel*, 2> Master{};
        QLabel* Sekunden = nullptr;
        QLabel* Zeitueberschreitungen = nullptr;
        std::array<QLabel*, 4> Muster{};
    } Konflikte;

    // Page 2: the profile's file name and folder with the folder's button, its icon with the
    // icon's buttons, and the scheduler's frame with its task list.
    struct {
        QLineEdit* Dateiname = nullptr;
        QLineEdit* Ordner = nullptr;
        QPushButton* Ordnerknopf = nullptr;
        QLabel* Symbol = nullptr;
        std::array<QPushButton*, 3> Symbolknoepfe{};
        qxFrame* Scheduler = nullptr;
        QTreeView* Tasks = nullptr;
    } Info;

    // Page 3: the options frame with the full backup's caption and folder button; the order's
    // caption; the frames of the backup folder's name, of the ZIP options and of the ZIP name with
    // the names' previews; the captions of the generations, of the ZIP lists and of the password;
    // the temporary folder's button and the box that shows the password.
    struct {
        qxFrame* Optionen = nullptr;
        QLabel* Vollsicherung = nullptr;
        QPushButton* Vollsicherungsordner = nullptr;
        QLabel* Reihenfolge = nullptr;
        qxFrame* Ordnername = nullptr;
        QLabel* Ordnervorschau = nullptr;
        std::array<QLabel*, 2> Generationen{};
        qxFrame* Zipoptionen = nullptr;
        std::array<QLabel*, 3> Ziplisten{};
        qxFrame* Zipname = nullptr;
        QLabel* Zipvorschau = nullptr;
        QPushButton* Tempordner = nullptr;
        std::array<QLabel*, 2> Passwort{};
        QCheckBox* Klartext = nullptr;
    } Sicherung;

    // Page 4: the captions of the comparison's size limit (MB), of the size watch's interval
    // and of the speed limit; the frames of method C and of the comparison method; the speed test.
    struct {
        QLabel* Megabyte = nullptr;
        std::array<QLabel*, 2> Zeitabstand{};
        std::array<QLabel*, 2> Grenze{};
        qxFrame* MethodeC = nullptr;
        qxFrame* Vergleich = nullptr;
        QPushButton* Speedtest = nullptr;
    } Dateioptionen;

    // Page 16: the captions beside the two deleting rules' lists, the frame of the ZIP copies'
    // settings with its box that shows the password, the main rule's frame.
    struct {
        std::array<QLabel*, 2> Welche{};
        qxFrame* Zip = nullptr;
        QCheckBox* Klartext = nullptr;
        qxFrame* Hauptregel = nullptr;
    } Kopierregeln;

    // Page 17: the captions between the two dates of the files' and of the folders' period.
    std::array<QLabel*, 2> Zeitraumstriche{};

    // Page 5: the source and target grids with their rows, the pair preview, the splitters
    // (grids | preview, sources | targets) and the bar hosts of the two grids.
    struct {
        std::array<QTreeView*, 2> Listen{};
        std::array<PEOrdnerModel*, 2> Modelle{};
        QTreeWidget* Vorschau = nullptr;
        Splitter2* Teilung = nullptr;
        Splitter2* Listenteilung = nullptr;
        std::array<QMainWindow*, 2> Leisten{};
    } Ordner;
};

} // namespace PESeiten
