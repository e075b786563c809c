#pragma once
// Small pieces shared by the yard and services windows: sizes given in twips,
// the light-green input colour, keyboard preview over every control of a
// window, upper case as typed, and a message label that announces each text it
// shows (so the sequence of messages of one action can be followed).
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

// The one-line message label of a window.
class RotuloMensagem : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  void setText(const QString& texto) {
    QLabel::setText(texto);
    emit textoMostrado(texto);
  }

 signals:
  void textoMostrado(const QString& texto);
};
