#pragma once
// The services order printout: the lines of the order of a parked vehicle as
// they go to the 40-column receipt printer, built from plain values, and the
// routine that prints the order shown in the services window.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "Moeda.h"

namespace ModImpServicos {
struct ItemServico {
  QString servico;
  Moeda valor;
};

struct PedidoServicos {
  QString cliente;
  QString fone;
  QString ticket;
  QString placa;
  QString pedido;
  QDate data;        // the day the order is printed
  QString mensagem;  // the settings record's ticket message
  std::vector<ItemServico> itens;
};

// Every line of the printout, ending with the 7 empty lines of the feed. The
// company block that follows it is printed by the printing channel.
QStringList LinhasServicos(const PedidoServicos& pedido);
}  // namespace ModImpServicos

namespace ModImp {
// Prints the order shown in the services window frmAdServ: printer check,
// "IMPRIMINDO...." with the print button disabled, the lines, the company
// block, then "DIGITE A PLACA DO VEICULO" with the button enabled again.
void ImpItensServicos();
}  // namespace ModImp
