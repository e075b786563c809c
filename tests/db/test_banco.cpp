// The database layer and start-up: cursors, statements, the key, reconnecting.
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <QCoreApplication>
#include <QSysInfo>
#include <cstdlib>
#include <limits>

#include "ConectaADO.h"
#include "Config.h"
#include "Esquema.h"
#include "Fixture.h"
#include "Relogio.h"

namespace {
class Banco : public TesteBanco {
 protected:
  void InsereModelo(const QString& nome) {
    Conexao.Execute("INSERT INTO Modelos (Modelos, Leves) VALUES (?, ?)", {nome, true});
  }
};

TEST_F(Banco, EveryTableHasItsColumnsInOrder) {
  for (int i = 0; i < ConectaADO::kNumCursores; ++i) {
    Recordset* r = ConectaADO::Cursores()[i];
    const QString tabela = Esquema::Tabelas().at(i);
    ASSERT_TRUE(r->Aberto()) << tabela.toStdString();
    EXPECT_EQ(r->Sql(), "Select * From " + tabela);
    const QStringList esperadas = Esquema::Colunas(tabela);
    ASSERT_EQ(r->ColunaCount(), esperadas.size()) << tabela.toStdString();
    for (int c = 0; c < esperadas.size(); ++c) EXPECT_EQ(r->NomeColuna(c), esperadas[c]);
  }
  EXPECT_EQ(Esquema::Colunas("Movto").at(22), "Moto");
  EXPECT_EQ(Esquema::Colunas("Empresa").at(34), "FracaoQuinzeMinutos");
}

// Every table's columns, in order, with how each is stored: N numbered by the
// database, L Long/Integer, T Text, M Currency, D Date/Time, S Yes/No, _ a
// column the program never uses.
TEST_F(Banco, EveryColumnHasItsPlaceAndItsType) {
  const std::vector<std::pair<QString, QString>> esperado = {
      {"Acesso", "CodAcesso:N Usuario:T Senha:T TipoAcesso:T"},
      {"Operador", "Operador:T DataAcesso:D Campo2:_ TipoAcesso:T"},
      {"Empresa",
       "Nome:T Endereco:T Fone:T CNPJ:T Mensagem:T Mensagem2:T DiariaNormal:M DiariaMedios:M DiariaPesados:M "
       "MeiaHora:M PrimeiraHoraNormal:M HoraAdicionalNormal:M PrimeiraHoraFimSemana:M HoraAdicionalFimSemana:M "
       "PrimeiraHoraNoite:M HoraAdicionalNoite:M PrimeiraHoraConvenio:M HoraAdicionalConvenio:M "
       "PrimeiraHoraMedios:M HoraAdicionalMedios:M PrimeiraHoraPesados:M HoraAdicionalPesados:M FracaoMeiaHora:S "
       "TarifaDiasNormais:S TarifaFimSemana:S TarifaNoite:S Tolerancia:L AtivarSom:S Campo28:_ TarifaConvenio:S "
       "ImprimirVaga:S PrimeiraHoraMoto:M HoraAdicionalMoto:M QuinzeMinutos:M FracaoQuinzeMinutos:S"},
      {"Caixa",
       "CodCaixa:N DataCaixa:D Operador:T ValorDinheiro:M ValorCheque:M ValorRecebido:M ValorTroco:M Movimento:M "
       "FundoCaixa:M ValorRetirada:M"},
      {"Movto",
       "CodMovto:N DataMov:D NTicket:L Operador:T Placa:T Entrada:D Saida:D Modalidade:T VeiculosPatio:L Campo9:_ "
       "Campo10:_ ValorCobrado:M Permanencia:T Cancelados:S ControleSaida:S Modelo:T Cor:T Vaga:L Pesados:S "
       "Medios:S SoServicos:S ModoCobranca:T Moto:S"},
      {"Contador", "UltimoTicket:L VeiculosPatio:L UltimoPedido:L"},
      {"Mensalidades",
       "CodMens:N Nome:T DataCadastro:D Endereco:T Bairro:T Referencia:T Cidade:T Fone:T Placa:T Marca:T Placa2:T "
       "DataVencto:D Pago:T ValorMens:M Modalidade:T Observacao:T Status:T"},
      {"MovCaixa", "CodMovCaixa:N Operador:T Abertura:D Fechamento:D Movto:M Status:S"},
      {"Modelos", "CodModelo:N Modelos:T Pesados:S Leves:S Medios:S Moto:S"},
      {"Servicos", "IdServ:N Servico:T Valor:M"},
      {"ItensServicos", "Pedido:L NTicket:L Placa:T IdServ:L Servico:T Valor:M ClienteMensalista:S Status:S"},
      {"SaldoServico", "NTicket:L Pedido:L Placa:T Total:M ClienteMensalista:S Status:S Cliente:T Fone:T"},
      {"Vagas", "Vaga:L Status:S"},
      {"Convenios",
       "CodConv:N Empresa:T DataCadastro:D Endereco:T Bairro:T Fone:T Celular:T DataVencto:D Periodo:T "
       "ValorPeriodo:M Observacao:T Status:T"},
      {"MovConvenios",
       "CodMov:N DataMov:D Empresa:T Periodo:T Valor:M NTicket:L Placa:T Modelo:T Entrada:D Saida:D Permanencia:T "
       "Excedente:T CodConvenio:L Status:S"},
      {"Cores", "CodCor:N Cor:T"},
      {"Despesa", "Codigo:L DataMov:D Desc:T Valor:M"},
      {"HistServicos", "DataMov:D NTicket:L Pedido:L Placa:T IdServ:L Servico:T Valor:M Status:S Cliente:T Fone:T"},
      {"HistMensalistas", "DataMov:D CodMens:L Mensalista:T Placa:T Mensalidade:M Servicos:M Valor:M"},
      {"HistConvenio", "DataMov:D Empresa:T Periodo:T Placa:T Entrada:D Saida:D Valor:M Status:S"},
  };
  auto letra = [](const QString& definicao) -> QString {
    const QString t = definicao.toUpper();
    if (t.startsWith("INTEGER PRIMARY KEY AUTOINCREMENT")) return "N";
    if (t.isEmpty()) return "_";
    if (t == "INTEGER") return "L";
    if (t.startsWith("VARCHAR(")) return "T";
    if (t == "CURRENCY") return "M";
    if (t == "DATETIME") return "D";
    if (t == "BOOLEAN NOT NULL DEFAULT 0") return "S";
    return "?" + t;
  };
  ASSERT_EQ(static_cast<int>(esperado.size()), ConectaADO::kNumCursores);
  for (int i = 0; i < ConectaADO::kNumCursores; ++i) {
    EXPECT_EQ(Esquema::Tabelas().at(i), esperado[i].first);
    // The table as the file declares it: "CREATE TABLE "X" ("Col" TYPE, ...)".
    const QString sql =
        Conexao.Valor("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {esperado[i].first}).toString();
    const QString corpo = sql.mid(sql.indexOf('(') + 1, sql.lastIndexOf(')') - sql.indexOf('(') - 1);
    QStringList cols;
    for (const QString& def : corpo.split(", ")) {
      const QString d = def.trimmed();
      const int fim = d.indexOf('"', 1);
      cols << d.mid(1, fim - 1) + ":" + letra(d.mid(fim + 1).trimmed());
    }
    EXPECT_EQ(cols.join(' '), esperado[i].second) << esperado[i].first.toStdString();
  }
  // A Yes/No column that an insertion does not set starts false.
  Conexao.Execute("INSERT INTO Vagas (Vaga) VALUES (?)", {1});
  EXPECT_EQ(Conexao.Valor("SELECT Status FROM Vagas WHERE Vaga = ?", {1}).toInt(), 0);
}

TEST_F(Banco, NewDatabaseHoldsOneRowOfSettingsCountersAndOperator) {
  EXPECT_EQ(rsEmpresa.RecordCount(), 1);
  EXPECT_EQ(rsContador.RecordCount(), 1);
  EXPECT_EQ(rsOperador.RecordCount(), 1);
  EXPECT_EQ(rsAcesso.RecordCount(), 1);
  EXPECT_EQ(rsAcesso.Fields("TipoAcesso").Texto(), "TOTAL");
  EXPECT_NE(rsAcesso.Fields("Senha").Texto(), kSenha);  // never the typed text
  EXPECT_TRUE(rsCores.Find("CodCor", 1));
}

TEST_F(Banco, EmptyTableStandsAtItsEndAfterReconnect) {
  EXPECT_TRUE(rsMovto.Eof());
  EXPECT_TRUE(rsMovto.Bof());
  EXPECT_EQ(rsMovto.RecordCount(), 0);
  EXPECT_FALSE(rsEmpresa.Eof());
  EXPECT_EQ(rsEmpresa.AbsolutePosition(), 1);
}

TEST_F(Banco, ChangeThroughAnotherCursorOrStatementIsInvisibleUntilReopened) {
  InsereModelo("GOL");
  ConectaADO::ConectaBanco();
  Recordset outro;
  outro.Open("Select * From Modelos", Conexao);
  // A whole-table cursor keeps the values of the rows it has read; counting
  // reads no row (it used to read them all), so the row is read here.
  ASSERT_EQ(rsModelos.Fields("Modelos").Texto(), "GOL");

  outro.AddNew();
  outro.Define("Modelos", "UNO");
  outro.Update();
  Conexao.Execute("UPDATE Modelos SET Modelos = ? WHERE Modelos = ?", {"FUSCA", "GOL"});

  EXPECT_EQ(rsModelos.RecordCount(), 1);
  rsModelos.MoveFirst();
  EXPECT_EQ(rsModelos.Fields(1).Texto(), "GOL");
  EXPECT_EQ(outro.RecordCount(), 2);  // its own add shows at once

  rsModelos.Open("Select * From Modelos", Conexao);
  EXPECT_EQ(rsModelos.RecordCount(), 2);
  EXPECT_EQ(rsModelos.Fields("Modelos").Texto(), "FUSCA");
}

// A cursor on a query with a condition reads its remaining rows before its
// table is written, so what it shows does not change (the cost is its own
// rows). A whole-table cursor no longer does: see the next test.
TEST_F(Banco, UnreadCursorOfAQueryWithAConditionKeepsItsRowsWhenTheTableIsWritten) {
  InsereModelo("GOL");
  Recordset antes;
  antes.Open("Select * From Modelos Where Leves = ?", Conexao, {true});  // nothing read yet
  Conexao.Execute("DELETE FROM Modelos");
  InsereModelo("UNO");
  ASSERT_FALSE(antes.Eof());
  EXPECT_EQ(antes.Fields("Modelos").Texto(), "GOL");
  EXPECT_EQ(antes.RecordCount(), 1);

  // The same when the write comes through the one-value call.
  Recordset outro;
  outro.Open("Select * From Modelos Where Leves = ?", Conexao, {true});
  Conexao.Valor("DELETE FROM Modelos");
  ASSERT_FALSE(outro.Eof());
  EXPECT_EQ(outro.Fields("Modelos").Texto(), "UNO");
}

TEST_F(Banco, OnlyTheTablesAStatementWritesMakeUnreadCursorsReadTheirRows) {
  Conexao.Execute("INSERT INTO Movto (NTicket, Placa) VALUES (?, ?)", {1, "ABC1234"});
  Conexao.Execute("INSERT INTO MovCaixa (Operador, Movto) VALUES (?, ?)", {"ADMIN", Moeda::DeReais(1)});
  ConectaADO::ConectaBanco();
  Recordset estadias, periodos;
  estadias.Open("Select * From Movto Where NTicket > ?", Conexao, {0});
  periodos.Open("Select * From MovCaixa Where Operador = ?", Conexao, {"ADMIN"});
  // MovCaixa has a column named Movto: writing it leaves the stays unread.
  Conexao.Execute("UPDATE MovCaixa SET Movto = ? WHERE Operador = ?", {Moeda::DeReais(2), "ADMIN"});
  Conexao.Valor("SELECT Movto FROM MovCaixa");
  EXPECT_FALSE(estadias.LeuTudo());
  EXPECT_TRUE(periodos.LeuTudo());
  // A statement on Movto itself makes the stays cursor take its rows first.
  Conexao.Execute("DELETE FROM Movto");
  EXPECT_TRUE(estadias.LeuTudo());
  EXPECT_EQ(estadias.RecordCount(), 1);
  EXPECT_EQ(periodos.Fields("Movto").Dinheiro(), Moeda::DeReais(1));
  // The shared whole-table cursors read nothing for any of it (they used to
  // read their whole tables here).
  EXPECT_FALSE(rsMovto.LeuTudo());
  EXPECT_FALSE(rsMovCaixa.LeuTudo());
  EXPECT_EQ(rsMovto.LinhasGuardadas(), 0);
  EXPECT_EQ(rsMovCaixa.LinhasGuardadas(), 0);
}

// Statements are kept prepared between runs: a trigger another connection
// added meanwhile still counts among the tables a kept statement writes, so
// the cursors over the trigger's table read their rows before it runs.
TEST_F(Banco, AKeptStatementFollowsATriggerAddedThroughAnotherConnection) {
  Conexao.Execute("INSERT INTO Movto (NTicket, Placa) VALUES (?, ?)", {1, "ABC1234"});
  Conexao.Execute("INSERT INTO MovCaixa (Operador, Movto) VALUES (?, ?)", {"ADMIN", Moeda::DeReais(1)});
  const QString soma = QStringLiteral("UPDATE MovCaixa SET Movto = Movto + ? WHERE Operador = ?");
  Conexao.Execute(soma, {Moeda::DeReais(1), "ADMIN"});
  Recordset estadias;
  estadias.Open("Select * From Movto Where NTicket > ?", Conexao, {0});
  {
    ConexaoBD outra;
    outra.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    outra.Execute("CREATE TRIGGER marca AFTER UPDATE ON MovCaixa BEGIN UPDATE Movto SET Placa = 'XYZ9999'; END");
  }
  EXPECT_EQ(Conexao.Execute(soma, {Moeda::DeReais(1), "ADMIN"}), 1);
  EXPECT_TRUE(estadias.LeuTudo());
  EXPECT_EQ(estadias.Fields("Placa").Texto(), "ABC1234");
  EXPECT_EQ(Conexao.Valor("SELECT Placa FROM Movto").toString(), "XYZ9999");
  EXPECT_EQ(Conexao.Valor("SELECT Movto FROM MovCaixa").toLongLong(), Moeda::DeReais(3).Raw());
}

// Inside a group the schema is looked at once (no other connection can change
// it while the group holds the file): a trigger added through another
// connection between two groups is seen by the second.
TEST_F(Banco, AKeptStatementInAGroupFollowsATriggerAddedAfterTheGroupBefore) {
  Conexao.Execute("INSERT INTO Movto (NTicket, Placa) VALUES (?, ?)", {1, "ABC1234"});
  Conexao.Execute("INSERT INTO MovCaixa (Operador, Movto) VALUES (?, ?)", {"ADMIN", Moeda::DeReais(1)});
  const QString soma = QStringLiteral("UPDATE MovCaixa SET Movto = Movto + ? WHERE Operador = ?");
  for (int i = 0; i < 2; ++i) {
    Transacao t(Conexao);
    EXPECT_EQ(Conexao.Execute(soma, {Moeda::DeReais(1), "ADMIN"}), 1);
    EXPECT_EQ(Conexao.Execute(soma, {Moeda::DeReais(1), "ADMIN"}), 1);
    t.Confirma();
  }
  Recordset estadias;
  estadias.Open("Select * From Movto Where NTicket > ?", Conexao, {0});
  {
    ConexaoBD outra;
    outra.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    outra.Execute("CREATE TRIGGER marca AFTER UPDATE ON MovCaixa BEGIN UPDATE Movto SET Placa = 'XYZ9999'; END");
  }
  {
    Transacao t(Conexao);
    EXPECT_EQ(Conexao.Execute(soma, {Moeda::DeReais(1), "ADMIN"}), 1);
    t.Confirma();
  }
  EXPECT_TRUE(estadias.LeuTudo());  // read before the trigger wrote its table
  EXPECT_EQ(estadias.Fields("Placa").Texto(), "ABC1234");
  EXPECT_EQ(Conexao.Valor("SELECT Placa FROM Movto").toString(), "XYZ9999");
  EXPECT_EQ(Conexao.Valor("SELECT Movto FROM MovCaixa").toLongLong(), Moeda::DeReais(6).Raw());
}

// Kept statements and cursors' statements hold nothing between uses: a
// value read from the first of many rows, a failed write and a cursor left
// half read and closed leave no read open, so the connection sees what
// another connection committed since and can begin its own group of writes;
// two cursors on the same text at once each read their own rows.
TEST_F(Banco, KeptStatementsHoldNoReadBetweenUsesAndServeOneCursorAtATime) {
  for (const char* m : {"GOL", "UNO", "KA"}) InsereModelo(m);
  EXPECT_EQ(Conexao.Valor("SELECT Modelos FROM Modelos ORDER BY Modelos").toString(), "GOL");
  Conexao.Execute("CREATE TRIGGER recusa BEFORE DELETE ON Modelos BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  EXPECT_THROW(Conexao.Execute("DELETE FROM Modelos WHERE Modelos = ?", {"KA"}), ErroBanco);
  {
    Recordset meio;
    meio.Open("Select * From Modelos Where Leves = ?", Conexao, {true});
    ASSERT_FALSE(meio.Eof());  // one row read, the rest not
    meio.Close();
  }
  {
    ConexaoBD outra;
    outra.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    outra.Execute("INSERT INTO Modelos (Modelos, Leves) VALUES (?, ?)", {"FOX", false});
  }
  EXPECT_EQ(Conexao.Valor("SELECT count(*) FROM Modelos").toInt(), 4);
  EXPECT_NO_THROW({
    Transacao t(Conexao);
    Conexao.Execute("UPDATE Modelos SET Leves = ? WHERE Modelos = ?", {true, "FOX"});
    t.Confirma();
  });

  Recordset a, b;
  a.Open("Select * From Modelos Where Modelos = ?", Conexao, {"UNO"});
  b.Open("Select * From Modelos Where Modelos = ?", Conexao, {"FOX"});
  EXPECT_EQ(a.Fields("Modelos").Texto(), "UNO");
  EXPECT_EQ(b.Fields("Modelos").Texto(), "FOX");
  a.Open("Select * From Modelos Where Modelos = ?", Conexao, {"KA"});
  EXPECT_EQ(a.Fields("Modelos").Texto(), "KA");
  EXPECT_EQ(b.RecordCount(), 1);
  EXPECT_EQ(a.RecordCount(), 1);
}

// A whole-table cursor does not copy its table before a write (a cost that
// grew with the table): it shows the rows the table held when it was opened
// that are still there, as they are when it first reaches them; a row it has
// read keeps the values it read, even once changed or deleted; rows added
// after it was opened never show, except those added through it.
TEST_F(Banco, WholeTableCursorShowsTheRowsStillThereAndKeepsTheRowsItRead) {
  for (const char* m : {"A", "B", "C"}) InsereModelo(m);
  Recordset r;
  r.Open("Select * From Modelos", Conexao);
  ASSERT_TRUE(r.PorChave());
  EXPECT_EQ(r.Fields(1).Texto(), "A");  // read
  Conexao.Execute("UPDATE Modelos SET Modelos = ? WHERE Modelos = ?", {"A2", "A"});
  Conexao.Execute("DELETE FROM Modelos WHERE Modelos = ?", {"B"});
  Conexao.Execute("UPDATE Modelos SET Modelos = ? WHERE Modelos = ?", {"C2", "C"});
  InsereModelo("D");
  EXPECT_FALSE(r.LeuTudo());
  EXPECT_EQ(r.LinhasGuardadas(), 1);
  EXPECT_EQ(r.RecordCount(), 2);
  r.MoveNext();
  EXPECT_EQ(r.Fields(1).Texto(), "C2");  // not read before: as it is now
  r.MoveNext();
  EXPECT_TRUE(r.Eof());
  EXPECT_FALSE(r.Find("Modelos", "A2"));  // the row read keeps "A"
  EXPECT_TRUE(r.Find("Modelos", "A"));
  EXPECT_EQ(r.AbsolutePosition(), 1);
  EXPECT_FALSE(r.Find("Modelos", "B"));
  EXPECT_FALSE(r.Find("Modelos", "D"));
  // Deleted from the file after it was read: still shown.
  Conexao.Execute("DELETE FROM Modelos");
  EXPECT_EQ(r.RecordCount(), 2);
  r.MoveLast();
  EXPECT_EQ(r.Fields(1).Texto(), "C2");
  r.MovePrevious();
  EXPECT_EQ(r.Fields(1).Texto(), "A");
  r.MovePrevious();
  EXPECT_TRUE(r.Bof());
}

TEST_F(Banco, ChangesThroughTheCursorShowAtOnceAndAreInTheFile) {
  Recordset r;
  r.Open("Select * From Movto Where Placa = ?", Conexao, {"ABC1234"});
  EXPECT_TRUE(r.Eof());
  r.AddNew();
  r.Define(1, Relogio::Agora());
  r.Define(2, 15);
  r.Define("Placa", "ABC1234");
  r.Define("ValorCobrado", Moeda::DeCentavos(1250));
  r.Define("Pesados", true);
  r.Update();
  EXPECT_FALSE(r.Eof());
  EXPECT_GT(r.Fields("CodMovto").Inteiro(), 0);  // numbered by the database
  EXPECT_FALSE(r.Fields("ControleSaida").Logico());  // Yes/No not written starts false
  EXPECT_TRUE(r.Fields("Saida").Nulo());
  EXPECT_EQ(r.Fields(1).DataHora(), Relogio::Agora());

  r.Define("ControleSaida", true);
  r.Update();
  EXPECT_TRUE(r.Fields(14).Logico());

  // Another connection to the same file sees it: it is written through.
  ConectaADO::FechaBanco();
  ConexaoBD c2;
  c2.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
  Recordset r2;
  r2.Open("Select * From Movto", c2);
  ASSERT_EQ(r2.RecordCount(), 1);
  EXPECT_EQ(r2.Fields("NTicket").Int(), 15);
  EXPECT_EQ(r2.Fields("ValorCobrado").Dinheiro(), Moeda::DeCentavos(1250));
  EXPECT_TRUE(r2.Fields("Pesados").Logico());
  EXPECT_TRUE(r2.Fields("ControleSaida").Logico());
  r2.Delete();
  r2.Close();
  c2.Fecha();
  ConectaADO::ConectaBanco();
  EXPECT_TRUE(rsMovto.Eof());
}

TEST_F(Banco, FieldsByPositionAndByNameAgree) {
  const QStringList cols = Esquema::Colunas("Empresa");
  for (int i = 0; i < cols.size(); ++i) EXPECT_EQ(rsEmpresa.Fields(i).Bruto(), rsEmpresa.Fields(cols[i]).Bruto());
  EXPECT_EQ(rsEmpresa.Fields(0).Texto(), "ESTACIONAMENTO");
  EXPECT_THROW(rsEmpresa.Fields("NaoExiste"), ErroBanco);
  EXPECT_THROW(rsEmpresa.Fields(35), ErroBanco);
}

TEST_F(Banco, MovingFindingAndFiltering) {
  for (const char* m : {"GOL", "UNO", "PALIO", "UNO2"}) InsereModelo(m);
  Recordset r;
  r.Open("Select * From Modelos Order By CodModelo", Conexao);
  r.MoveLast();
  EXPECT_EQ(r.Fields(1).Texto(), "UNO2");
  r.MoveNext();
  EXPECT_TRUE(r.Eof());
  EXPECT_THROW(r.Fields(1), ErroBanco);
  r.MoveFirst();
  r.MovePrevious();
  EXPECT_TRUE(r.Bof());

  EXPECT_TRUE(r.Find("Modelos", "PALIO"));
  EXPECT_EQ(r.AbsolutePosition(), 3);
  EXPECT_FALSE(r.Find("Modelos", "FUSCA"));
  EXPECT_TRUE(r.Eof());

  r.Filter("Leves", true);
  EXPECT_EQ(r.RecordCount(), 4);
  r.Filter("Modelos", "UNO");
  EXPECT_EQ(r.RecordCount(), 1);
  EXPECT_EQ(r.Fields(1).Texto(), "UNO");
  r.ClearFilter();
  EXPECT_EQ(r.RecordCount(), 4);
}

TEST_F(Banco, DeleteThenMoveNextGoesToTheFollowingRow) {
  for (const char* m : {"A", "B", "C"}) InsereModelo(m);
  Recordset r;
  r.Open("Select * From Modelos Order By CodModelo", Conexao);
  r.MoveNext();  // B
  r.Delete();
  EXPECT_THROW(r.Fields(1), ErroBanco);
  r.MoveNext();
  EXPECT_EQ(r.Fields(1).Texto(), "C");
  EXPECT_EQ(r.RecordCount(), 2);
  EXPECT_EQ(Conexao.Valor("SELECT count(*) FROM Modelos").toInt(), 2);
}

// Find from the current row: where the search starts after moving off the
// rows or deleting the current one.
struct CasoBusca {
  const char* nome;
  void (*posiciona)(Recordset&);
  const char* procura;
  bool acha;
  int posicao;  // AbsolutePosition after the search (0 at EOF)
};

class BuscaDaLinhaAtual : public Banco, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(BuscaDaLinhaAtual, StartsWhereTheCursorStands) {
  for (const char* m : {"A", "B", "C", "B"}) InsereModelo(m);
  Recordset r;
  r.Open("Select * From Modelos Order By CodModelo", Conexao);
  GetParam().posiciona(r);
  EXPECT_EQ(r.Find("Modelos", GetParam().procura, false), GetParam().acha);
  EXPECT_EQ(r.AbsolutePosition(), GetParam().posicao);
  EXPECT_EQ(r.Eof(), !GetParam().acha);
  if (GetParam().acha) EXPECT_EQ(r.Fields(1).Texto(), GetParam().procura);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BuscaDaLinhaAtual,
    ::testing::Values(
        CasoBusca{"CurrentRowItself", [](Recordset& r) { r.MoveNext(); }, "B", true, 2},
        CasoBusca{"SkipsRowsBeforeTheCurrent", [](Recordset& r) { r.MoveLast(); r.MovePrevious(); }, "B", true, 4},
        CasoBusca{"BeforeTheFirstRowStartsAtTheFirst", [](Recordset& r) { r.MovePrevious(); }, "A", true, 1},
        CasoBusca{"OnADeletedRowStartsAtTheNext", [](Recordset& r) { r.MoveNext(); r.Delete(); }, "C", true, 2},
        CasoBusca{"OnTheDeletedLastRowEndsAtEof", [](Recordset& r) { r.MoveLast(); r.Delete(); }, "B", false, 0},
        CasoBusca{"FilteredOnTheDeletedLastRowEndsAtEof",
                  [](Recordset& r) { r.Filter("Modelos", "B"); r.MoveLast(); r.Delete(); }, "B", false, 0},
        CasoBusca{"AtEofFindsNothing", [](Recordset& r) { r.MoveLast(); r.MoveNext(); }, "A", false, 0}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Banco, MovingAwayFromAnAddedRowWritesItAndCountsItAfterLazyReading) {
  for (const char* m : {"A", "B", "C"}) InsereModelo(m);
  Recordset r;
  r.Open("Select * From Modelos Order By CodModelo", Conexao);
  EXPECT_EQ(r.Fields(1).Texto(), "A");  // only the first row read so far
  r.AddNew();
  r.Define("Modelos", "D");
  r.MovePrevious();  // writes the new row, which stood last
  EXPECT_EQ(r.Fields(1).Texto(), "C");
  EXPECT_EQ(r.RecordCount(), 4);
  EXPECT_EQ(Conexao.Valor("SELECT count(*) FROM Modelos WHERE Modelos = ?", {"D"}).toInt(), 1);
  r.MoveNext();
  EXPECT_EQ(r.Fields(1).Texto(), "D");
  r.MoveNext();
  EXPECT_TRUE(r.Eof());
  EXPECT_FALSE(r.Bof());
}

TEST_F(Banco, RolledBackTransactionLeavesUnreadCursorsOfOtherTablesReadable) {
  for (const char* m : {"A", "B", "C"}) InsereModelo(m);
  ConectaADO::ConectaBanco();  // rsModelos opened, nothing read yet
  Recordset dentro;
  try {
    Transacao t(Conexao);
    Conexao.Execute("UPDATE Contador SET UltimoTicket = 99");
    Conexao.Execute("INSERT INTO Modelos (Modelos) VALUES (?)", {"D"});
    dentro.Open("Select * From Modelos", Conexao);  // opened inside, nothing read yet
    throw ErroBanco(1, "falha no meio");
  } catch (const ErroBanco&) {
  }
  EXPECT_EQ(Conexao.Valor("SELECT UltimoTicket FROM Contador").toInt(), 0);
  EXPECT_EQ(rsModelos.RecordCount(), 3);
  rsModelos.MoveLast();
  EXPECT_EQ(rsModelos.Fields(1).Texto(), "C");
  // A cursor keeps the rows it was opened on, whatever happens afterwards.
  EXPECT_EQ(dentro.RecordCount(), 4);
}

TEST_F(Banco, UpdateOfARowAnotherStatementDeletedIsAnErrorNotASilentSuccess) {
  InsereModelo("GOL");
  Recordset r;
  r.Open("Select * From Modelos", Conexao);
  ASSERT_FALSE(r.Eof());
  Conexao.Execute("DELETE FROM Modelos");
  r.Define("Modelos", "UNO");
  EXPECT_THROW(r.Update(), ErroBanco);
  EXPECT_EQ(Conexao.Valor("SELECT count(*) FROM Modelos").toInt(), 0);
}

TEST_F(Banco, RowsWrittenThroughACursorInARolledBackTransactionLeaveTheCursor) {
  InsereModelo("GOL");
  Recordset r;
  r.Open("Select * From Modelos Order By CodModelo", Conexao);
  try {
    Transacao t(Conexao);
    r.Define("Modelos", "FUSCA");
    r.Update();
    r.AddNew();
    r.Define("Modelos", "UNO");
    r.Update();
    throw ErroBanco(1, "falha no meio");
  } catch (const ErroBanco&) {
  }
  // The file and the cursor agree again: the added row is gone, the changed
  // row has its old value, and a later insert cannot be reached through the
  // row that was rolled back.
  EXPECT_EQ(r.RecordCount(), 1);
  r.MoveFirst();
  EXPECT_EQ(r.Fields(1).Texto(), "GOL");
  InsereModelo("PALIO");
  r.MoveLast();
  EXPECT_EQ(r.Fields(1).Texto(), "GOL");
  r.Define("Leves", false);
  r.Update();
  EXPECT_EQ(Conexao.Valor("SELECT Leves FROM Modelos WHERE Modelos = ?", {"PALIO"}).toInt(), 1);
  EXPECT_EQ(Conexao.Valor("SELECT Leves FROM Modelos WHERE Modelos = ?", {"GOL"}).toInt(), 0);
}

TEST_F(Banco, TypedValuesCarryingSqlFindAndChangeNothing) {
  InsereModelo("GOL");
  const QString hostil = "X' OR '1'='1";
  Recordset r;
  r.Open("Select * From Modelos Where Modelos = ?", Conexao, {hostil});
  EXPECT_TRUE(r.Eof());
  EXPECT_EQ(Conexao.Execute("UPDATE Modelos SET Leves = 0 WHERE Modelos = ?", {hostil}), 0);
  EXPECT_EQ(Conexao.Execute("DELETE FROM Modelos WHERE Modelos = ?", {"GOL'; DELETE FROM Modelos; --"}), 0);
  EXPECT_EQ(Conexao.Valor("SELECT count(*) FROM Modelos WHERE Leves = 1").toInt(), 1);
  // A value stored with quotes comes back as typed.
  InsereModelo(hostil);
  r.Open("Select * From Modelos Where Modelos = ?", Conexao, {hostil});
  ASSERT_FALSE(r.Eof());
  EXPECT_EQ(r.Fields(1).Texto(), hostil);
}

TEST_F(Banco, ReconnectPutsEveryCursorBackOnItsWholeTable) {
  InsereModelo("GOL");
  InsereModelo("UNO");
  rsModelos.Open("Select * From Modelos Where Modelos = ?", Conexao, {"UNO"});
  rsModelos.Filter("Modelos", "UNO");
  ConectaADO::ConectaBanco();
  EXPECT_FALSE(rsModelos.Filtrado());
  EXPECT_EQ(rsModelos.Sql(), "Select * From Modelos");
  EXPECT_EQ(rsModelos.RecordCount(), 2);
  EXPECT_EQ(rsModelos.AbsolutePosition(), 1);
}

TEST_F(Banco, ReconnectKeepsTheConnectionAndShowsTheFileAsItIsNow) {
  InsereModelo("GOL");
  ConectaADO::ConectaBanco();
  // A temporary table lives as long as its connection.
  Conexao.Execute("CREATE TEMP TABLE marca (x)");
  ASSERT_EQ(rsModelos.RecordCount(), 1);
  Recordset daJanela;
  daJanela.Open("Select * From Modelos Where Modelos = ?", Conexao, {"GOL"});
  {
    ConexaoBD outra;
    outra.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    outra.Execute("INSERT INTO Modelos (Modelos, Leves) VALUES (?, ?)", {"UNO", true});
  }
  ConectaADO::ConectaBanco();
  EXPECT_EQ(Conexao.Valor("SELECT count(*) FROM sqlite_temp_master WHERE name = ?", {"marca"}).toInt(), 1);
  EXPECT_EQ(rsModelos.RecordCount(), 2);
  rsModelos.MoveLast();
  EXPECT_EQ(rsModelos.Fields("Modelos").Texto(), "UNO");
  // A window's cursor on the connection is closed, as by a close and an open.
  EXPECT_FALSE(daJanela.Aberto());
}

TEST_F(Banco, ReconnectOpensAFileThatReplacedTheOneOpen) {
  InsereModelo("GOL");
  const QString caminho = Config::CaminhoBanco();
  const QString outro = caminho + ".novo";
  ASSERT_TRUE(QFile::copy(caminho, outro));
  {
    ConexaoBD c;
    c.Abre(outro, Config::SenhaBanco());
    c.Execute("INSERT INTO Modelos (Modelos, Leves) VALUES (?, ?)", {"UNO", true});
  }
  // Put in place as a restore would, while the program holds the old file.
  ASSERT_EQ(std::rename(QFile::encodeName(outro).constData(), QFile::encodeName(caminho).constData()), 0);
  ConectaADO::ConectaBanco();
  // The new file's rows (the row still in the old file's log is not in it).
  ASSERT_FALSE(rsModelos.Eof());
  rsModelos.MoveLast();
  EXPECT_EQ(rsModelos.Fields("Modelos").Texto(), "UNO");
  EXPECT_EQ(Conexao.Valor("SELECT count(*) FROM Modelos WHERE Modelos = ?", {"UNO"}).toInt(), 1);
}

TEST_F(Banco, ReconnectWithAGroupOpenUndoesItAndOnlyFechaBancoFoldsTheLog) {
  Conexao.BeginTrans();
  InsereModelo("GOL");
  ConectaADO::ConectaBanco();
  EXPECT_FALSE(Conexao.EmTransacao());
  EXPECT_EQ(rsModelos.RecordCount(), 0);
  InsereModelo("UNO");
  ConectaADO::FechaBanco();
  const QFileInfo log(Config::CaminhoBanco() + "-wal");
  EXPECT_TRUE(!log.exists() || log.size() == 0);
  ConectaADO::ConectaBanco();
  EXPECT_EQ(rsModelos.RecordCount(), 1);
}

TEST_F(Banco, FechaBancoTwiceOrBeforeConnectingDoesNothing) {
  ConectaADO::FechaBanco();
  ConectaADO::FechaBanco();
  EXPECT_FALSE(Conexao.Aberta());
  EXPECT_FALSE(rsMovto.Aberto());
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// A group refused while another connection writes is an error, and leaves
// no group open: the next one begins, commits and rolls back as usual (each
// of these runs from a statement kept for the next time).
TEST_F(Banco, AGroupRefusedWhileAnotherConnectionWritesLeavesTheNextOneWorking) {
  ConexaoBD outra;
  outra.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
  ASSERT_EQ(sqlite3_exec(outra.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(Conexao.Handle(), 0);
  EXPECT_THROW(Conexao.BeginTrans(), ErroBanco);
  EXPECT_FALSE(Conexao.EmTransacao());
  ASSERT_EQ(sqlite3_exec(outra.Handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int i = 0; i < 2; ++i) {
    Conexao.BeginTrans();
    InsereModelo(i == 0 ? "GOL" : "UNO");
    Conexao.CommitTrans();
  }
  Conexao.BeginTrans();
  InsereModelo("KA");
  Conexao.RollbackTrans();
  EXPECT_FALSE(Conexao.EmTransacao());
  EXPECT_EQ(outra.Valor("SELECT count(*) FROM Modelos").toInt(), 2);
  sqlite3_busy_timeout(Conexao.Handle(), 5000);
}

TEST_F(Banco, TransactionRolledBackLeavesNothing) {
  try {
    Transacao t(Conexao);
    Conexao.Execute("UPDATE Contador SET UltimoTicket = 99");
    Conexao.Execute("INSERT INTO TabelaQueNaoExiste VALUES (1)");
    t.Confirma();
  } catch (const ErroBanco&) {
  }
  EXPECT_EQ(Conexao.Valor("SELECT UltimoTicket FROM Contador").toInt(), 0);
}

struct CasoConexao {
  const char* nome;
  bool apagaArquivo;
  const char* senha;
  int numero;  // the error number the box shows
  const char* tabelaAusente = nullptr;
};

class FalhaDeConexao : public Banco, public ::testing::WithParamInterface<CasoConexao> {};

TEST_P(FalhaDeConexao, ShowsTheConnectionErrorAndEndsTheProgram) {
  ConectaADO::FechaBanco();
  if (GetParam().apagaArquivo) QFile::remove(Config::CaminhoBanco());
  if (GetParam().senha) Config::DefineSenhaBanco(GetParam().senha);
  if (GetParam().tabelaAusente) {
    ConexaoBD c;
    c.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    c.Execute(QStringLiteral("DROP TABLE %1").arg(GetParam().tabelaAusente));
  }
  EXPECT_THROW(ConectaADO::ConectaBanco(), FimDoPrograma);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  const CaixaMostrada& c = caixas->Mostradas()[0];
  const QString inicio = QStringLiteral("Erro ao Conectar com o Banco de Dados:\r\n\r\nErro: %1\r\nDescrição: ")
                             .arg(GetParam().numero);
  EXPECT_TRUE(c.texto.startsWith(inicio)) << c.texto.toStdString();
  EXPECT_GT(c.texto.size(), inicio.size());  // the description follows
  EXPECT_EQ(c.texto.count("\r\n"), 3);
  EXPECT_EQ(c.botoes, Botoes::OK);
  EXPECT_EQ(c.titulo, "Atenção");
  EXPECT_EQ(c.icone, Icone::Critico);
  EXPECT_FALSE(Conexao.Aberta());
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));
}

INSTANTIATE_TEST_SUITE_P(Casos, FalhaDeConexao,
                         ::testing::Values(CasoConexao{"ArquivoAusente", true, nullptr, 14},
                                           CasoConexao{"SenhaErrada", false, "123456", 26},
                                           CasoConexao{"TabelaAusente", false, nullptr, 1, "HistConvenio"}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Banco, FileCannotBeReadWithoutTheKey) {
  ConectaADO::FechaBanco();
  QFile f(Config::CaminhoBanco());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray tudo = f.readAll();
  EXPECT_FALSE(tudo.startsWith("SQLite format 3"));
  EXPECT_FALSE(tudo.contains("ESTACIONAMENTO"));
  EXPECT_FALSE(tudo.contains("CREATE TABLE"));
}

TEST_F(Banco, LockLeftByACopyThatDiedDoesNotKeepTheProgramOut) {
  {
    QFile f(QDir(Config::PastaPrograma()).filePath("Cantiluz.lock"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A process number that no running process has.
    f.write(QByteArray::number(std::numeric_limits<int>::max() - 7) + "\n" +
            QCoreApplication::applicationName().toUtf8() + "\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  InstanciaUnica instancia;
  EXPECT_TRUE(instancia.Obtem());
}

TEST_F(Banco, SecondCopyIsRefusedWithoutTouchingTheDatabase) {
  InstanciaUnica primeira;
  ASSERT_TRUE(primeira.Obtem());
  ConectaADO::FechaBanco();
  EXPECT_EQ(ConectaADO::Main(), 0);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "O programa -Cantiluz- já está aberto");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_FALSE(Conexao.Aberta());
}
// A lock file that cannot be made is no second copy: its own message, and the
// program ends without touching the database.
TEST_F(Banco, ALockFileThatCannotBeMadeHasItsOwnMessage) {
  ConectaADO::FechaBanco();
  const QString arquivo = QDir(Pasta()).filePath("nao_e_pasta");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The program folder is a plain file: nothing can be made inside it.
  Config::DefinePastaPrograma(arquivo);
  EXPECT_EQ(ConectaADO::Main(), 1);
  Config::DefinePastaPrograma(Pasta());
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_TRUE(caixas->Mostradas()[0].texto.startsWith(QStringLiteral("Não foi possível criar o arquivo de trava")))
      << caixas->Mostradas()[0].texto.toStdString();
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");
  EXPECT_FALSE(Conexao.Aberta());
}
}  // namespace

namespace {
// A program that ends (returns from main, or calls exit) with the connection
// and its cursors still open closes them while the static objects go: the
// connection's tables must still be there when it does.
TEST_F(Banco, AProgramEndingWithTheConnectionOpenEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ASSERT_TRUE(Conexao.Aberta());
        Recordset r;
        r.Open("Select * From Movto", Conexao);
        rsMovto.MoveLast();
        pasta_->remove();  // nothing left behind by the ending process
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Banco, FileMadeByAnEarlierBuildGetsTheMissingIndexesWhenOpened) {
  Conexao.Execute("DROP INDEX ixMovtoControleSaida");
  Conexao.Execute("DROP INDEX ixMovtoCancelados");
  ConectaADO::ConectaBanco();
  EXPECT_EQ(Conexao
                .Valor("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN (?, ?)",
                       {"ixMovtoControleSaida", "ixMovtoCancelados"})
                .toInt(),
            2);
}

TEST_F(Banco, IndexDroppedThroughAnotherConnectionIsMadeAgainAtTheNextReconnect) {
  // The connection knows the file's indexes from when it opened it; a change
  // made through another connection is seen when the file is opened again.
  {
    ConexaoBD outra;
    outra.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    outra.Execute("DROP INDEX ixMovtoPlaca");
    EXPECT_FALSE(outra.TemIndice("ixMovtoPlaca"));
    EXPECT_TRUE(outra.TemIndice("ixMovtoTicket"));
  }
  EXPECT_TRUE(Conexao.TemIndice("ixMovtoPlaca"));
  ConectaADO::ConectaBanco();
  EXPECT_EQ(Conexao.Valor("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {"ixMovtoPlaca"})
                .toInt(),
            1);
  EXPECT_TRUE(Conexao.TemIndice("ixMovtoPlaca"));
}

TEST_F(Banco, ReconnectShowsTheColumnsOfTheSchemaAsItIsNow) {
  // Reconnecting opens the same whole-table cursors again; a column added
  // since, through this connection or another, is among their columns.
  ConectaADO::ConectaBanco();
  const int antes = rsCores.ColunaCount();
  Conexao.Execute("Alter Table Cores Add Column Tom TEXT");
  ConectaADO::ConectaBanco();
  ASSERT_EQ(rsCores.ColunaCount(), antes + 1);
  EXPECT_EQ(rsCores.NomeColuna(antes), "Tom");
  {
    ConexaoBD outra;
    outra.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    outra.Execute("Alter Table Cores Add Column Brilho TEXT");
  }
  ConectaADO::ConectaBanco();
  ASSERT_EQ(rsCores.ColunaCount(), antes + 2);
  EXPECT_EQ(rsCores.NomeColuna(antes + 1), "Brilho");
  rsCores.AddNew();
  rsCores.Define("Cor", QStringLiteral("AZUL"));
  rsCores.Define("Brilho", QStringLiteral("FOSCO"));
  rsCores.Update();
  EXPECT_EQ(Conexao.Valor("Select Brilho From Cores Where Cor = ?", {"AZUL"}).toString(), "FOSCO");
}

// A query opened again is opened from what its first opening found out (its
// columns, the table its rows are written to): opened again it reads, writes
// back and refuses writes as the first time.
TEST_F(Banco, AQueryOpenedAgainReadsWritesAndRefusesAsTheFirstTime) {
  Conexao.Execute("INSERT INTO Cores (Cor) VALUES (?)", {"AZUL"});
  Conexao.Execute("INSERT INTO Cores (Cor) VALUES (?)", {"VERDE"});
  const QString porCor = QStringLiteral("Select * From Cores Where Cor = ?");
  const QString distintas = QStringLiteral("Select Distinct Cor From Cores Where Cor <> ?");
  for (const char* de : {"AZUL", "ANIL"}) {
    SCOPED_TRACE(de);
    Recordset r;
    r.Open(porCor, Conexao, {de});
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.Fields("Cor").Texto(), de);
    r.Define("Cor", QString::fromLatin1(qstrcmp(de, "AZUL") == 0 ? "ANIL" : "CIANO"));
    r.Update();
    Recordset d;
    d.Open(distintas, Conexao, {"X"});
    EXPECT_EQ(d.ColunaCount(), 1);
    EXPECT_EQ(d.RecordCount(), Conexao.Valor("Select count(Distinct Cor) From Cores").toInt());
    EXPECT_THROW(d.Define("Cor", QStringLiteral("ROXO")), ErroBanco);
  }
  EXPECT_EQ(Conexao.Valor("Select count(*) From Cores Where Cor = ?", {"CIANO"}).toLongLong(), 1);
  Recordset errado;
  EXPECT_THROW(errado.Open(porCor, Conexao, {"AZUL", "VERDE"}), ErroBanco);
}

// A column added, or the table made again with a column of another name,
// through another connection, which this connection has not been told of, shows in a query opened again once the
// query's statement has read under the new schema.
TEST_F(Banco, AQueryOpenedAgainShowsTheColumnsAnotherConnectionChanged) {
  Conexao.Execute("INSERT INTO Cores (Cor) VALUES (?)", {"AZUL"});
  const QString todas = QStringLiteral("Select * From Cores Where rowid > ?");
  auto outra = [](const char* sql) {
    ConexaoBD c;
    c.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    ASSERT_EQ(sqlite3_exec(c.Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(c.Handle());
  };
  auto abreELe = [&](Recordset& r) {
    r.Open(todas, Conexao, {0});
    r.RecordCount();
  };
  Recordset r;
  abreELe(r);
  const int colunas = r.ColunaCount();
  r.Close();
  outra("Alter Table Cores Add Column Brilho TEXT");
  abreELe(r);
  r.Close();
  abreELe(r);
  ASSERT_EQ(r.ColunaCount(), colunas + 1);
  EXPECT_EQ(r.NomeColuna(colunas), "Brilho");
  r.Close();
  // The same number of columns, the last under another name.
  outra("Drop Table Cores; Create Table Cores (CodCor INTEGER PRIMARY KEY, Cor TEXT, Luz TEXT); "
        "Insert Into Cores (Cor) Values ('AZUL')");
  abreELe(r);
  r.Close();
  abreELe(r);
  ASSERT_EQ(r.ColunaCount(), colunas + 1);
  EXPECT_EQ(r.NomeColuna(colunas), "Luz");
  ASSERT_TRUE(r.Find("Cor", QStringLiteral("AZUL")));
  r.Define("Luz", QStringLiteral("FOSCO"));
  r.Update();
  EXPECT_EQ(Conexao.Valor("Select Luz From Cores Where Cor = ?", {"AZUL"}).toString(), "FOSCO");
}
}  // namespace

namespace {
// What a cursor shows at each step of a walk over stays: moving, finding from
// the start and from the current row, deleting, filtering, adding, counting.
QStringList Percorre(Recordset& r) {
  QStringList log;
  auto nota = [&](const char* passo) {
    QString l = QString::fromLatin1(passo) + ':';
    if (r.Bof()) l += " BOF";
    if (r.Eof()) l += " EOF";
    try {
      if (!r.Bof() && !r.Eof()) l += QStringLiteral(" %1 %2").arg(r.Fields("CodMovto").Inteiro()).arg(r.Fields("Placa").Texto());
    } catch (const ErroBanco& e) {
      l += QStringLiteral(" erro %1").arg(e.numero);
    }
    l += QStringLiteral(" pos %1 de %2").arg(r.AbsolutePosition()).arg(r.RecordCount());
    log << l;
  };
  nota("aberto");
  r.Find("Placa", "P3");
  nota("primeira P3");
  r.MoveNext();
  r.Find("Placa", "P3", false);
  nota("seguinte P3");
  r.Find("ControleSaida", false, false);
  nota("aberta seguinte");
  r.Find("Placa", "XXX");
  nota("sem placa");
  r.MoveLast();
  nota("ultima");
  r.MovePrevious();
  nota("penultima");
  r.Find("NTicket", 30);
  r.Delete();
  nota("apagada 30");
  r.MoveNext();
  nota("depois da apagada");
  r.MovePrevious();
  r.MovePrevious();
  nota("antes da apagada");
  r.Find("Placa", "P2");
  r.Delete();
  r.Find("Placa", "P2", false);
  nota("P2 depois da apagada");
  r.Filter("ControleSaida", false);
  nota("filtro abertas");
  r.MoveLast();
  nota("ultima aberta");
  r.Delete();
  r.MoveNext();
  nota("depois da aberta apagada");
  r.Find("Placa", "P5", false);
  nota("P5 no filtro");
  r.ClearFilter();
  nota("sem filtro");
  r.AddNew();
  r.Define("Placa", "NOVA1");
  r.Define("NTicket", 99);
  r.Update();
  nota("nova");
  r.MoveFirst();
  r.Find("Placa", "NOVA1");
  nota("acha a nova");
  r.Define("Placa", "NOVA2");
  r.MovePrevious();  // writes the change
  nota("antes da nova");
  r.Find("Placa", "NOVA2", false);
  nota("acha a nova mudada");
  r.MoveNext();
  nota("depois da ultima");
  r.MovePrevious();
  nota("volta da ultima");
  r.MoveFirst();
  r.MovePrevious();
  nota("antes da primeira");
  r.MoveNext();
  nota("primeira");
  return log;
}

// The whole-table cursor finds its rows by row id through the indexes; it
// must answer every step as a cursor holding all the rows does.
TEST_F(Banco, WholeTableCursorAnswersAsACursorHoldingEveryRow) {
  {
    Transacao t(Conexao);
    for (int i = 0; i < 60; ++i)
      Conexao.Execute("INSERT INTO Movto (NTicket, Placa, ControleSaida) VALUES (?, ?, ?)",
                      {i + 1, QStringLiteral("P%1").arg(i % 7), i % 5 != 0});
    t.Confirma();
  }
  QStringList porChave, todas;
  {
    Transacao t(Conexao);
    Recordset r;
    r.Open("Select * From Movto", Conexao);
    EXPECT_TRUE(r.PorChave());
    porChave = Percorre(r);
    EXPECT_LT(r.LinhasGuardadas(), 40);
  }
  {
    Transacao t(Conexao);
    Recordset r;
    r.Open("Select * From Movto Where CodMovto > ?", Conexao, {0});
    EXPECT_FALSE(r.PorChave());
    todas = Percorre(r);
  }
  EXPECT_EQ(porChave.join('\n').toStdString(), todas.join('\n').toStdString());
  ASSERT_GE(porChave.size(), 2);
  EXPECT_EQ(porChave[1].toStdString(), "primeira P3: 4 P3 pos 4 de 60");
}

// A query of a whole table ordered by its numbered key is read by row id too;
// ordered by anything else, or with a condition, it holds its rows.
TEST_F(Banco, OnlyWholeTablesInKeyOrderAreReadByRowId) {
  struct Caso {
    const char* sql;
    bool porChave;
  };
  for (const Caso& c : {Caso{"Select * From Modelos", true}, Caso{"select Modelos, Leves from Modelos", true},
                        Caso{"Select * From Modelos Order By CodModelo", true},
                        Caso{"Select * From Modelos Order By Modelos", false},
                        Caso{"Select * From Modelos Where Leves = 1", false},
                        Caso{"Select Count(*) From Modelos", false},
                        Caso{"Select Distinct Modelos From Modelos", false},
                        Caso{"Select Modelos || 'X' From Modelos", false}}) {
    Recordset r;
    r.Open(c.sql, Conexao);
    EXPECT_EQ(r.PorChave(), c.porChave) << c.sql;
  }
}
}  // namespace
