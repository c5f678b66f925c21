#include "ui/profileeditor/PEFenster.h"

namespace PEFenster {
namespace {

DienstDialog& Dienst() {
    static DienstDialog d;
    return d;
}
Dateifenster& Editor() {
    static Dateifenster e;
    return e;
}
Dateifenster& Verkettung() {
    static Dateifenster v;
    return v;
}

} // namespace

void SetDienstDialog(DienstDialog dialog) {
    Dienst() = std::move(dialog);
}
void SetTextEditor(Dateifenster editor) {
    Editor() = std::move(editor);
}
void SetVerkettung(Dateifenster fenster) {
    Verkettung() = std::move(fenster);
}

bool DienstWaehlen(QWidget* owner, Dienstwahl& wahl, bool& gespeichert) {
    gespeichert = false;
    if (!Dienst()) return false;
    gespeichert = Dienst()(owner, wahl);
    return true;
}

bool TextBearbeiten(QWidget* owner, const std::string& pfad) {
    if (!Editor()) return false;
    Editor()(owner, pfad);
    return true;
}

bool VerkettungZeigen(QWidget* owner, const std::string& profilpfad) {
    if (!Verkettung()) return false;
    Verkettung()(owner, profilpfad);
    return true;
}

} // namespace PEFenster
