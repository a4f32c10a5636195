// Placeholder until the console lands.
#include "devices/CTTYEdit.h"

CTTYEdit::CTTYEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void CTTYEdit::PrintCharacter(BYTE ch)
{
    if (ch)
        insertPlainText(QString(QChar(ch)));
}
