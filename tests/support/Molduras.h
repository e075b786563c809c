#pragma once
// Checks of the frame a window gets inside the main window: its caption,
// title-bar buttons, fixed border, place and outer size, and no text cut off.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <span>

#include "Janelas.h"

namespace MolduraTeste {
// One window and the frame it should get.
struct Moldura {
  const char* nome;
  std::function<QWidget*()> abre;
  QString titulo;
  bool fechar, minimizar;
  int topo, esquerda, altura, largura;  // twips; altura 0: as large as the controls need
};

// Opens the single instance of window T.
template <class T>
std::function<QWidget*()> Abre() {
  return [] { return static_cast<QWidget*>(JanelaUnica<T>::Obtem()); };
}

inline int Px(int twips) { return twips / 15; }

// The texts of a window's visible labels, read-only boxes and buttons that do not fit
// their control: what a person would see cut off.
QStringList TextosCortados(QWidget* janela);

// Shows w (opened for c) as a child of the main window and checks its frame
// against c and that no text is cut off. Fatal when w gets no frame: callers
// wrap it in ASSERT_NO_FATAL_FAILURE.
void ConfereMoldura(const Moldura& c, QWidget* w);

// With a vehicle in the yard whose model name is as long as it can be (so
// the windows that show a stay show it) and the main window shown: opens
// each window of casos, checks its frame, runs depois on it when given, and
// closes it.
void ConfereMolduras(std::span<const Moldura> casos, const std::function<void(QWidget*)>& depois = {});
}  // namespace MolduraTeste
