// The month step of due dates and the paid flag refreshed from the due date.
#include <QDate>

#include "ConectaADO.h"
#include "Fixture.h"
#include "ModVencimento.h"
#include "Relogio.h"

using ModVencimento::PassoMes;
using ModVencimento::Sentido;

namespace {
// One row of the month-step table: the date stepped from, the direction, and the date the step
// must give.
struct CasoPasso {
  QDate de;
  Sentido sentido;
  QDate para;
};

// The cases show the day clamped to the target month's last day, as when 31 January goes to 28
// February in 2026 but to 29 February in leap 2028, and kept when it fits, even across the year
// boundary.
TEST(PassoMes, TableOfMonthSteps) {
  const CasoPasso casos[] = {
      {QDate(2026, 1, 31), Sentido::Adiante, QDate(2026, 2, 28)},   // common February
      {QDate(2028, 1, 31), Sentido::Adiante, QDate(2028, 2, 29)},   // leap February
      {QDate(2026, 3, 31), Sentido::Atras, QDate(2026, 2, 28)},
      {QDate(2024, 3, 31), Sentido::Atras, QDate(2024, 2, 29)},
      {QDate(2026, 3, 31), Sentido::Adiante, QDate(2026, 4, 30)},   // 31-day month into a 30-day one
      {QDate(2026, 5, 31), Sentido::Atras, QDate(2026, 4, 30)},
      {QDate(2026, 4, 30), Sentido::Adiante, QDate(2026, 5, 30)},   // end of a 30-day month keeps its day
      {QDate(2026, 12, 31), Sentido::Adiante, QDate(2027, 1, 31)},  // December to January
      {QDate(2027, 1, 15), Sentido::Atras, QDate(2026, 12, 15)},    // and back
      {QDate(2026, 6, 15), Sentido::Adiante, QDate(2026, 7, 15)},   // mid-month
      {QDate(2026, 2, 28), Sentido::Adiante, QDate(2026, 3, 28)},
      {QDate(2028, 2, 29), Sentido::Atras, QDate(2028, 1, 29)},
  };
  // The start date is added to a failure in ISO form, so a failing row names its own case.
  for (const CasoPasso& c : casos)
    EXPECT_EQ(PassoMes(c.de, c.sentido), c.para) << c.de.toString(Qt::ISODate).toStdString();
}

// Clamping loses the original day: 2026-01-31 goes forward to 2026-02-28 and back to 2026-01-28,
// and 2028-01-30 goes to 2028-02-29 and back to 2028-01-29; an invalid date stays invalid.
TEST(PassoMes, OnThenBackNeedNotReturnToTheStart) {
  EXPECT_EQ(PassoMes(PassoMes(QDate(2026, 1, 31), Sentido::Adiante), Sentido::Atras), QDate(2026, 1, 28));
  EXPECT_EQ(PassoMes(PassoMes(QDate(2028, 1, 30), Sentido::Adiante), Sentido::Atras), QDate(2028, 1, 29));
  EXPECT_FALSE(PassoMes(QDate(), Sentido::Adiante).isValid());
}

class RefrescoPago : public TesteBanco {};

TEST_F(RefrescoPago, FlagsAtChosenMoments) {
  struct Caso {
    QTime hora;  // moment of the refresh on 14/12/2026
  };
  const QDate hoje(2026, 12, 14);
  struct Cliente {
    const char* nome;
    QDateTime vencto;  // invalid: no due date
    const char* status;
    const char* antes;
    const char* depois;
  };
  // The status column does not change the result: a due date before the refresh moment gives
  // "NÃO", a later one gives "SIM", and a row with no due date keeps the flag it had.
  const Cliente clientes[] = {
      {"ONTEM", QDateTime(hoje.addDays(-1), QTime(0, 0)), "ATIVO", "SIM", "NÃO"},
      {"HOJE", QDateTime(hoje, QTime(0, 0)), "ATIVO", "SIM", "NÃO"},
      {"AMANHA", QDateTime(hoje.addDays(1), QTime(0, 0)), "ATIVO", "NÃO", "SIM"},
      {"SEM DATA", QDateTime(), "ATIVO", "SIM", "SIM"},
      {"SEM DATA 2", QDateTime(), "ATIVO", "NÃO", "NÃO"},
      {"INATIVO ONTEM", QDateTime(hoje.addDays(-1), QTime(0, 0)), "INATIVO", "SIM", "NÃO"},
      {"INATIVO AMANHA", QDateTime(hoje.addDays(1), QTime(0, 0)), "INATIVO", "NÃO", "SIM"},
  };
  // Three moments spread over 14/12 must give the same flags, so only the date and not the hour of
  // the refresh decides.
  for (const QTime hora : {QTime(0, 0, 1), QTime(10, 0), QTime(23, 59, 59)}) {
    // The table is emptied on each pass, so every moment starts from the "antes" flags and not
    // from the last pass's results.
    Conexao.Execute("Delete From Mensalidades");
    for (const Cliente& c : clientes)
      Conexao.Execute("Insert Into Mensalidades (Nome, DataVencto, Pago, Status) Values (?, ?, ?, ?)",
                      {c.nome, c.vencto, QString::fromUtf8(c.antes), c.status});
    // The clock is fixed before the refresh, so AtualizaPago compares against this moment.
    Relogio::Fixa(QDateTime(hoje, hora));
    ModVencimento::AtualizaPago(Conexao);
    for (const Cliente& c : clientes)
      EXPECT_EQ(Conexao.Valor("Select Pago From Mensalidades Where Nome = ?", {c.nome}).toString(),
                QString::fromUtf8(c.depois))
          << c.nome << " at " << hora.toString().toStdString();
  }
}

// At exactly 00:00 on the due date nothing has passed yet, so "SIM" stays; one second later, as at
// 00:00:01 above, it becomes "NÃO".
TEST_F(RefrescoPago, DueAtTheVeryMomentKeepsItsFlag) {
  Relogio::Fixa(QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
  Conexao.Execute("Insert Into Mensalidades (Nome, DataVencto, Pago) Values ('A', ?, 'SIM')", {QDate(2026, 12, 14)});
  ModVencimento::AtualizaPago(Conexao);
  EXPECT_EQ(Conexao.Valor("Select Pago From Mensalidades").toString(), "SIM");
}
}  // namespace
