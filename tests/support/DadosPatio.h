#pragma once
// Rows the yard and services tests put straight into the database, as the
// entry desk, the service register and earlier orders would have left them.
#include <QDateTime>
#include <QString>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

#include "Moeda.h"

#include <ostream>

// Texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class QLabel;
class RotuloMensagem;

namespace DadosPatio {
struct Estadia {
  QString placa;
  qint64 ticket = 0;
  qint64 vaga = 0;
  QString modalidade = QStringLiteral("AVULSO");
  QString modelo = QStringLiteral("GOL");
  QString cor = QStringLiteral("BRANCO");
  QDateTime entrada;  // the fixture's clock less an hour when not given
};

// A vehicle in the yard: its open stay, its space taken and the counters
// raised as an entry does. Returns the stay's CodMovto.
qint64 EntraVeiculo(const Estadia& e);

// A service of the catalogue; returns its code.
qint64 CadastraServico(const QString& nome, Moeda valor);

// A pending order of a plate: header, items and their history rows.
struct ItemPedido {
  qint64 idServ = 0;
  QString servico;
  Moeda valor;
};
void CriaPedido(const QString& placa, qint64 ticket, qint64 pedido, const std::vector<ItemPedido>& itens,
                const QString& cliente = {}, const QString& fone = {});

// A history row alone (an item of an order paid earlier).
void HistoricoPago(const QString& placa, qint64 ticket, qint64 pedido, const QString& servico, Moeda valor);

// Number of rows of a table matching an optional condition with parameters.
qint64 Conta(const QString& tabela, const QString& condicao = {}, const QVariantList& params = {});

// Every row of a table as text, for before/after comparisons.
QStringList Linhas(const QString& tabela);
}  // namespace DadosPatio

// Records the texts a message label shows, in order.
class GravadorMensagens {
 public:
  explicit GravadorMensagens(RotuloMensagem* rotulo);
  QStringList textos;

 private:
  std::unique_ptr<QObject> contexto_;  // ends the recording with the recorder
};
