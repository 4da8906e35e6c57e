#pragma once

#include <QString>

class QWidget;

namespace dlg {

// Where a save box proposes a file: the user's documents folder, or the home folder when that
// does not exist (the working folder may be the program's own, which nobody may write).
QString documentsFolder();

// A short note at the foot of the window saying where a file was saved, with the link
// "Abrir pasta" that opens its folder; it goes by itself after a while, or when another note
// takes its place. Returns the note (objectName "NotaArquivoSalvo").
QWidget* showSavedFileNote(QWidget* window, const QString& path);

} // namespace dlg
