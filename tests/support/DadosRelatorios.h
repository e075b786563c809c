#pragma once
// Rows of the tables the reports and the query screen read, with bound
// values; an invalid date or an empty optional leaves the column empty.
#include <QDateTime>
#include <QString>
#include <optional>

#include "Moeda.h"

namespace DadosRelatorios {
inline QDateTime Em(int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(a, m, d), QTime(h, mi, s));
}
inline Moeda R(qint64 centavos) { return Moeda::DeCentavos(centavos); }

// A monthly customer with its fee; returns its code.
qint64 Mensalista(const QString& nome, const QString& fone, const QString& placa, const QDateTime& vencto,
                  const QString& pago, std::optional<Moeda> valor, const QString& status = QStringLiteral("ATIVO"),
                  const QString& placa2 = {}, const QString& endereco = {});
void Periodo(const QString& operador, const QDateTime& abertura, const QDateTime& fechamento,
             std::optional<Moeda> movto);
void Despesa(std::optional<qint64> codigo, const QDateTime& data, const QString& desc, std::optional<Moeda> valor);
void Servico(const QDateTime& data, qint64 ticket, qint64 pedido, const QString& placa, qint64 idServ,
             const QString& servico, std::optional<Moeda> valor);
void Pagamento(const QDateTime& data, qint64 codMens, const QString& nome, const QString& placa,
               std::optional<Moeda> mensal, std::optional<Moeda> servicos, std::optional<Moeda> valor);
// A stay with every column the lists show.
struct Estadia {
  QDateTime entrada;
  qint64 ticket = 1;
  QString operador = QStringLiteral("ADMIN");
  QString placa;
  QDateTime saida;
  QString modalidade = QStringLiteral("AVULSO");
  QString permanencia;
  bool saiu = false;
  QString modelo = QStringLiteral("GOL");
  QString cor = QStringLiteral("PRATA");
  std::optional<qint64> vaga = 1;
};
qint64 InsereEstadia(const Estadia& e);
}  // namespace DadosRelatorios
