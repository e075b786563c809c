#pragma once
// Small pieces shared by the yard and services windows: the light-green
// colour of boxes and lists, keyboard preview over every control of a window,
// upper case as typed and the plain error boxes.
#include <QString>

#include "Dialogos.h"  // RotuloMensagem, Twips

class QKeyEvent;
class QObject;
class QWidget;

namespace AuxJanelas {
// Light green (192,255,192) background for an input box or list.
void PintaVerde(QWidget* w);

// Installs the filter on every control inside the window, so the window sees
// the keys before its controls do.
void PreVisualizaTeclas(QWidget* janela, QObject* filtro);

// When the key event types a lower-case letter, sends the same key in upper
// case to the target and returns true (the caller then drops the original).
bool MaiusculaAoDigitar(QObject* alvo, QKeyEvent* tecla);

// True for a key event of Enter or Return.
bool EhEnter(const QKeyEvent* tecla);

// True when the key types a character (what a key filter of a text box
// accepts or drops); Tab, arrows and other movement keys are not characters.
bool EhCaractere(const QKeyEvent* tecla);

// Inside a catch block: the error being handled as "number description
// source", for the plain error boxes.
QString TextoErroAtual();
}  // namespace AuxJanelas

