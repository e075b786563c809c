/*
 * Prints the additional-services order for one vehicle. LinhasServicos turns a PedidoServicos into
 * centred header lines, one row per service with its value, and a total summed from the items.
 * ImpItensServicos fills in the company message, today's date and the items stored for the plate,
 * sends the lines to the port and prints the company block. It calls the progress callbacks around
 * this work.
 */
#include "ModImpServicos.h"


#include "Caixas.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "Relogio.h"
#include "ModImp.h"
#include "PortaImpressora.h"

#include <stdexcept>

namespace ModImpServicos {
// Service names are cut to 20 characters at column 1, with values at column 28. The total starts
// as a default Moeda and adds each item's value, in the order of p.itens.
QStringList LinhasServicos(const PedidoServicos& p) {
  using LinhaImpressa::Centrado;
  using LinhaImpressa::Colunas;
  const QString separador = Centrado(ModImp::Separador38());
  QStringList l;
  l << Centrado(QStringLiteral("SERVICOS ADICIONAIS")) << separador
    << Centrado(QStringLiteral("Cliente    :") + p.cliente) << Centrado(QStringLiteral("Fone    : ") + p.fone)
    << separador << Centrado(QStringLiteral("Ticket Entrada : ") + p.ticket)
    << Centrado(QStringLiteral("Placa Veiculo : ") + p.placa) << Centrado(QStringLiteral("Pedido N.     : ") + p.pedido)
    << Centrado(Datas::DataCurta(p.data)) << separador;
  l << Colunas({{1, QStringLiteral("SERVICO")}, {28, QStringLiteral("VALOR")}}) << separador;

  Moeda total;
  for (const ItemServico& i : p.itens) {
    l << Colunas({{1, i.servico.left(20)}, {28, i.valor.FormatoMoeda()}});
    total += i.valor;
  }

  l << QString() << separador << Colunas({{20, QStringLiteral("Total : ") + total.FormatoMoeda()}}) << QString()
    << separador << Centrado(p.mensagem) << separador;
  for (int i = 0; i < ModImp::kLinhasFinais; ++i) l << QString();
  return l;
}
}  // namespace ModImpServicos

namespace ModImp {
// p is taken by value, so clearing and refilling its items leaves the caller's copy unchanged.
// andamento.fim runs only when printing and the company block succeed.
void ImpItensServicos(ModImpServicos::PedidoServicos p, const Andamento& andamento) {
  if (!ImpressoraInstalada()) {
    MsgBox(QStringLiteral("Não existe impressora instalada"), Icone::Informacao, QStringLiteral("Atenção"));
    return;
  }
  try {
    if (andamento.inicio) andamento.inicio();
    // A NULL message becomes an empty string through QVariant::toString and prints as an empty
    // line.
    MensagemTicket = Conexao.Valor(QStringLiteral("Select Mensagem From Empresa")).toString();
    p.mensagem = MensagemTicket;
    p.data = Relogio::Hoje();
    p.itens.clear();
    rsItensServicos.Close();
    // Every stored service row for the plate is included, in the order the query returns them.
    rsItensServicos.Open(QStringLiteral("Select * From ItensServicos Where Placa = ?"), Conexao, {p.placa});
    for (; !rsItensServicos.Eof(); rsItensServicos.MoveNext())
      p.itens.push_back({rsItensServicos.Fields("Servico").Texto(), rsItensServicos.Fields("Valor").Dinheiro()});
    {
      // The port lives only in this block, so it is out of scope before the company block prints.
      PortaImpressora porta;
      if (!porta.Abre()) throw std::runtime_error(porta.Erro().toStdString());
      porta.Escreve(ModImpServicos::LinhasServicos(p));
      if (!porta.Fecha()) throw std::runtime_error(porta.Erro().toStdString());
    }
    ImpCabecalho();
    if (andamento.fim) andamento.fim();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Erro de impressão no modulo ImpItensServicos"),
                          QStringLiteral("Erro de impressão, verifique a impressora..."));
  }
}
}  // namespace ModImp
