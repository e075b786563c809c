#pragma once
// Opening a window the way the menu does, for window tests.
#include <QApplication>

#include "Janelas.h"

// Opens the single window T as a child of the main window, makes it the
// active one and lets its opening events run.
template <class T>
T* AbreFilho() {
  T* w = JanelaUnica<T>::Obtem();
  Janelas::MostraFilho(w);
  w->activateWindow();
  QApplication::processEvents();
  return w;
}
