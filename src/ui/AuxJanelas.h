#pragma once
// Small pieces shared by the yard and services windows: their frame and
// heading strip, keyboard preview over every control of a window and upper
// case as typed.
#include <QColor>
#include <QString>

#include "Dialogos.h"  // RotuloMensagem, Twips, PintaVerde, Posiciona

class QEvent;
class QKeyEvent;
class QLabel;
class QListWidget;
class QObject;
class QWidget;

namespace AuxJanelas {
// A fixed tool-window frame with the given caption, without minimise and
// maximise buttons, and with a close box only when asked; closing the window
// deletes it.
void Moldura(QWidget* janela, const QString& titulo, bool caixaFechar);

// The heading strip at the top of a window: bold Tahoma text of the given
// colour and size on blue. It names a window captioned "." in the sentences
// that name windows (Janelas::Nome).
QLabel* Faixa(QWidget* janela, const QString& texto, const QColor& cor, int pontos);

// Adds the texts to a sorted list at once: sorted here in one pass, in the
// list's own order (case-sensitive text order), instead of the list placing
// each item. A list that already holds items places them itself.
void PreencheOrdenada(QListWidget* lista, QStringList textos);

// Keyboard preview: installs the filter on every control inside the window,
// so the window sees the keys before its controls do; before that filter,
// Enter in any control moves the focus on as Tab does.
void PreVisualizaTeclas(QWidget* janela, QObject* filtro);

// When the key event types a lower-case letter, sends the same key in upper
// case to the target and returns true (the caller then drops the original).
bool MaiusculaAoDigitar(QObject* alvo, QKeyEvent* tecla);

// True when the key types a character (what a key filter of a text box
// accepts or drops); Tab, arrows and other movement keys are not characters.
bool EhCaractere(const QKeyEvent* tecla);

// Esc pressed alone closes the window: true when the event was that key
// (the caller then drops it).
bool EscFecha(QWidget* janela, QEvent* e);
}  // namespace AuxJanelas
