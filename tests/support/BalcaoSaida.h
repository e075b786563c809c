#pragma once
// The exit desk as the attendant reaches a vehicle: the desk opened in its
// frame and active, the plate typed in its box.
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include "Janelas.h"
#include "frmSaida.h"

inline frmSaida* SaidaComPlaca(const QString& placa) {
  frmSaida* desk = JanelaUnica<frmSaida>::Obtem();
  Janelas::MostraFilho(desk);
  desk->activateWindow();
  QApplication::processEvents();
  desk->txtPlaca->setFocus();
  QTest::keyClicks(desk->txtPlaca, placa);
  return desk;
}
