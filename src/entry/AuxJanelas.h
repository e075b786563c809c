#pragma once
// Small pieces shared by the yard and services windows: sizes given in twips,
// the light-green input colour, keyboard preview over every control of a
// window, upper case as typed, and the message label.
#include <QLabel>
#include <QString>

class QKeyEvent;
class QObject;
class QWidget;

namespace AuxJanelas {
// Twips to pixels at the usual 15 twips per pixel.
constexpr int Twips(int t) { return (t + 7) / 15; }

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

// The one-line message label of a window (LblMens): Mostra shows a text and
// announces it with Mostrou. The core's dialogs define it; this copy stands in
// only where they are not part of the program.
#if __has_include("Dialogos.h")
#include "Dialogos.h"
#else
class RotuloMensagem : public QLabel {
  Q_OBJECT
 public:
  explicit RotuloMensagem(const QString& texto = {}, QWidget* pai = nullptr);
  void Mostra(const QString& texto);

 signals:
  void Mostrou(const QString& texto);
};
#endif
