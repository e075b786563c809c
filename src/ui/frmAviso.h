#pragma once
// The printer notice shown before the entry desk while the ticket numbering
// is new: it closes itself after three seconds.
#include "AvisoTemporizado.h"

class QLabel;

class frmAviso : public AvisoTemporizado {
  Q_OBJECT
 public:
  frmAviso();

  QLabel* Label1;
};
