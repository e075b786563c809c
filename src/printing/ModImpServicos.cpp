#include "ModImpServicos.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "Caixas.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "Relogio.h"
#include "frmAdServ.h"

#include <stdexcept>

#include "ModImp.h"
#include "PortaImpressora.h"

namespace ModImpServicos {
int InicioCentralizado(int comprimento) {
  if (comprimento >= kLargura) return 0;
  const int livre = kLargura - comprimento;
  const int metade = livre / 2;
  if (livre % 2 == 0) return metade;
  return metade % 2 == 0 ? metade : metade + 1;
}

QString Centraliza(const QString& texto) {
  return QString(InicioCentralizado(static_cast<int>(texto.size())), QLatin1Char(' ')) + texto;
}

void NaColuna(QString& linha, int coluna, const QString& texto, QStringList& prontas) {
  if (linha.size() >= coluna) {
    prontas << linha;
    linha.clear();
  }
  if (coluna > 1) linha += QString(coluna - 1 - static_cast<int>(linha.size()), QLatin1Char(' '));
  linha += texto;
}

QStringList LinhasServicos(const PedidoServicos& p) {
  const QString separador = Centraliza(QString(38, QLatin1Char('-')));
  QStringList l;
  l << Centraliza(QStringLiteral("SERVICOS ADICIONAIS")) << separador
    << Centraliza(QStringLiteral("Cliente    :") + p.cliente) << Centraliza(QStringLiteral("Fone    : ") + p.fone)
    << separador << Centraliza(QStringLiteral("Ticket Entrada : ") + p.ticket)
    << Centraliza(QStringLiteral("Placa Veiculo : ") + p.placa)
    << Centraliza(QStringLiteral("Pedido N.     : ") + p.pedido) << Centraliza(Datas::DataCurta(p.data))
    << separador;

  QString linha;
  NaColuna(linha, 1, QStringLiteral("SERVICO"), l);
  NaColuna(linha, 28, QStringLiteral("VALOR"), l);
  l << linha << separador;

  Moeda total;
  for (const ItemServico& i : p.itens) {
    linha.clear();
    NaColuna(linha, 1, i.servico.left(20), l);
    NaColuna(linha, 28, i.valor.FormatoMoeda(), l);
    l << linha;
    total += i.valor;
  }

  l << QString() << separador;
  linha.clear();
  NaColuna(linha, 20, QStringLiteral("Total : ") + total.FormatoMoeda(), l);
  l << linha << QString() << separador << Centraliza(p.mensagem) << separador;
  for (int i = 0; i < 7; ++i) l << QString();
  return l;
}
}  // namespace ModImpServicos

namespace ModImp {
void ImpItensServicos() {
  QPointer<frmAdServ> w = JanelaUnica<frmAdServ>::Atual();
  if (!w) return;
  if (!ImpressoraInstalada()) {
    MsgBox(QStringLiteral("Não existe impressora instalada"), Icone::Informacao, QStringLiteral("Atenção"));
    return;
  }
  try {
    w->LblMens->Mostra(QStringLiteral("IMPRIMINDO...."));
    w->cmdImpServ->setEnabled(false);
    ModImpServicos::PedidoServicos p;
    p.mensagem = Conexao.Valor(QStringLiteral("Select Mensagem From Empresa")).toString();
    p.cliente = w->txtCliente->text();
    p.fone = w->txtFone->text();
    p.ticket = w->txtTicket->text();
    p.placa = w->txtPlaca->text();
    p.pedido = w->txtPedido->text();
    p.data = Relogio::Hoje();
    rsItensServicos.Close();
    rsItensServicos.Open(QStringLiteral("Select * From ItensServicos Where Placa = ?"), Conexao, {p.placa});
    for (; !rsItensServicos.Eof(); rsItensServicos.MoveNext())
      p.itens.push_back({rsItensServicos.Fields("Servico").Texto(), rsItensServicos.Fields("Valor").Dinheiro()});
    {
      PortaImpressora porta;
      if (!porta.Abre()) throw std::runtime_error(porta.Erro().toStdString());
      porta.Escreve(ModImpServicos::LinhasServicos(p));
      if (!porta.Fecha()) throw std::runtime_error(porta.Erro().toStdString());
    }
    ImpCabecalho();
    if (!w) return;
    w->LblMens->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
    w->cmdImpServ->setEnabled(true);
    w->txtPesquisa->setFocus();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Erro de impressão no modulo ImpItensServicos"),
                          QStringLiteral("Erro de impressão, verifique a impressora..."));
  }
}
}  // namespace ModImp
