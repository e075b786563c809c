#pragma once
// The timed message window: shows TextoMensagem and closes itself after two
// and a half seconds. Whoever shows it sets TextoMensagem first.
#include "AvisoTemporizado.h"

class QLabel;

class frmMensagem : public AvisoTemporizado {
  Q_OBJECT
 public:
  frmMensagem();

  QLabel* LblMens;

 protected:
  void paintEvent(QPaintEvent* e) override;
};
