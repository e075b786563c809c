#pragma once
// The services order printout: the lines of the order of a parked vehicle as
// they go to the 40-column receipt printer, built from plain values, and the
// routine that prints an order.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "ModImp.h"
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
// Prints a services order: printer check, the window's inicio, the lines
// with the order's items as stored for its plate and the ticket message of
// the settings, the company block, then the window's fim. The order gives
// the customer, phone, ticket, plate and order number.
void ImpItensServicos(ModImpServicos::PedidoServicos pedido, const Andamento& andamento = {});
}  // namespace ModImp
