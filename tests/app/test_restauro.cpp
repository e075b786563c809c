// "Recuperar Backup" from the main window: the checks before anything is
// replaced, the messages, the copy of the data replaced, and the session that
// starts again on the restored file: operator, rights, cash period, caption.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "AbreJanela.h"
#include "ArquivoSeguro.h"
#include "ConectaADO.h"
#include "Config.h"
#include "CriptoSenha.h"
#include "Dados.h"
#include "DadosSaida.h"
#include "Esquema.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "ModPagto.h"
#include "ModRestauro.h"
#include "ModSaida.h"
#include "PrincipalTeste.h"
#include "Relogio.h"
#include "frmAbreCaixa.h"
#include "frmEntrada.h"
#include "frmSangria.h"
#include "frmSenha.h"
#include "frmSupervisor.h"

using DadosSaida::ContaNoArquivo;
using DadosSaida::Le;

namespace {
const char* const kPergunta =
    "Atenção ! Essa ação vai voltar os dados do dia anterior\r\nos dados de hoje serão perdidos, deseja continuar ?";

class RecuperaBackup : public ComPrincipal {
 protected:
  void SetUp() override {
    ComPrincipal::SetUp();
    ModImp::Reinicia();
  }
  void TearDown() override {
    ArquivoSeguro::DefineEscritor(nullptr);
    ComPrincipal::TearDown();
  }

  static void InsereUsuario(const QString& nome, const QString& senha, const QString& nivel) {
    Conexao.Execute("Insert Into Acesso (Usuario, Senha, TipoAcesso) Values (?, ?, ?)",
                    {nome, CriptoSenha::CriptografaSenha(senha), nivel});
  }
  // The operator record as a login leaves it.
  static void Registra(const QString& nome, const QString& nivel) {
    Conexao.Execute("Update Operador Set Operador = ?, DataAcesso = ?, TipoAcesso = ?",
                    {nome, Relogio::Agora(), nivel});
  }
  // A shift under way: its cash totals row and its open period.
  static void Turno(const QString& operador, Moeda fundo, Moeda movimento) {
    Conexao.Execute("Insert Into Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, "
                    "Movimento, FundoCaixa, ValorRetirada) Values (?, ?, 0, 0, 0, 0, ?, ?, 0)",
                    {QDate(2026, 12, 13), operador, fundo + movimento, fundo});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values (?, ?, ?, 0)",
                    {operador, QDateTime(QDate(2026, 12, 13), QTime(8, 0)), fundo + movimento});
  }
  // Every open period closed and the cash totals emptied, as leaving does.
  static void FechaTurnos() {
    Conexao.Execute("Update MovCaixa Set Fechamento = ?, Status = 1 Where Status = 0",
                    {QDateTime(QDate(2026, 12, 13), QTime(18, 0))});
    Conexao.Execute("Delete From Caixa");
  }
  static QString Linhas(const QString& sql, const Params& p = {}) {
    QStringList l;
    Recordset rs;
    rs.Open(sql, Conexao, p);
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList campos;
      for (int i = 0; i < rs.ColunaCount(); ++i) campos << rs.Fields(i).Texto();
      l << campos.join('|');
    }
    return l.join(" ; ");
  }
  // The session GERENTE has open today: the company renamed since the
  // backup, his cash opened with 150,00 and the main window showing him.
  void HojeGerente() {
    Dados::DefineEmpresa("Nome", "ESTACIONAMENTO NOVO");
    FechaTurnos();
    Registra("GERENTE", "TOTAL");
    Turno("GERENTE", Moeda::DeReais(150), Moeda());
    p->Form_Load();
    ModGloboVar::OperadorAtual = "GERENTE";
    Janelas::DefinePainel(3, "GERENTE");
    ASSERT_EQ(p->windowTitle(), "ESTACIONAMENTO NOVO");
  }
  // What the attendant at the desk types after a restore.
  static Reinicio Como(const QString& usuario, const QString& senha, const QString& fundo = "0") {
    Reinicio r;
    r.usuario = usuario;
    r.senha = senha;
    r.fundo = fundo;
    return r;
  }
  // "Recuperar Backup" chosen in the menu and answered "Sim"; the login and
  // the cash opening that follow are answered as r says.
  void RecuperaPeloMenu(Reinicio& r) {
    caixas->Limpa();
    caixas->Responde(Resposta::Sim);
    AtendeReinicio(r);
    Menu(p->mnuRecuperarBackup);
    Janelas::DefineGanchoModal(nullptr);
  }
  QStringList Arquivos() const {
    return QDir(QFileInfo(Config::CaminhoBanco()).absolutePath())
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
};

TEST_F(RecuperaBackup, AskedWithNoAsDefaultAnsweredNoChangesNothing) {
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 10);
  caixas->Responde(Resposta::Nao);
  Reinicio r;
  AtendeReinicio(r);
  Menu(p->mnuRecuperarBackup);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  const CaixaMostrada& pergunta = caixas->Mostradas()[0];
  EXPECT_EQ(pergunta.texto, kPergunta);
  EXPECT_EQ(pergunta.titulo, "Atenção !");
  EXPECT_EQ(pergunta.icone, Icone::Pergunta);
  EXPECT_EQ(pergunta.botoes, Botoes::SimNao);
  EXPECT_EQ(pergunta.botaoPadrao, BotaoPadrao::Segundo);  // No
  EXPECT_TRUE(r.vistas.isEmpty());
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 10);
  EXPECT_TRUE(ModArquivoBanco::CopiasSeguranca().isEmpty());
}

// The level is read when the command runs; an error in the checks only tells
// the operator (nothing logged, nothing changed).
TEST_F(RecuperaBackup, NeedsLevelTotalAtTheMomentItRunsAndItsErrorIsOnlyTold) {
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 5);
  Conexao.Execute("Update Acesso Set TipoAcesso = ? Where Usuario = ?", {"PARCIAL", "ADMIN"});
  caixas->Responde(Resposta::Sim);
  Menu(p->mnuRecuperarBackup);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Somente um usuário com nível de acesso TOTAL pode recuperar o backup.");
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 5);

  // The operator record cannot be read: the level check fails.
  Conexao.Execute("Update Acesso Set TipoAcesso = ? Where Usuario = ?", {"TOTAL", "ADMIN"});
  Conexao.Execute("Alter Table Operador Rename To OperadorAntigo");
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  Menu(p->mnuRecuperarBackup);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique rotina Recuperar Backup");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_FALSE(QFileInfo::exists(Config::CaminhoLogErros()));
  Conexao.Execute("Alter Table OperadorAntigo Rename To Operador");
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 5);
}

// Windows open beside the main window would go on with rows read from the
// file the restore replaces: the restore names them, asks to close them and
// changes nothing, before its question. The rights come first. With the
// windows closed, the restore runs.
TEST_F(RecuperaBackup, RefusedWhileOtherWindowsAreOpen) {
  // Tickets from 1: the start-up housekeeping that follows a restore drops
  // stays numbered 0.
  DadosSaida::InsereMovto(Conexao, 40, 1);
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 60, 41);
  const QStringList arquivos = Arquivos();
  std::vector<std::unique_ptr<QWidget>> janelas;
  struct Caso {
    const char* nome;
    QStringList titulos;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"one", {"Caixa"}, "Para recuperar o backup, feche antes a janela \"Caixa\".\r\nNada foi alterado."},
      {"three",
       {"Pagamento", "Caixa", "Cadastro de Mensalistas"},
       "Para recuperar o backup, feche antes as janelas \"Cadastro de Mensalistas\", \"Caixa\" e \"Pagamento\".\r\n"
       "Nada foi alterado."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    janelas.clear();
    for (const QString& t : c.titulos) {
      janelas.push_back(std::make_unique<QWidget>());
      janelas.back()->setWindowTitle(t);
      janelas.back()->show();
    }
    RestauroRecusado(c.mensagem);
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 100);
    EXPECT_EQ(Arquivos(), arquivos);
  }

  Conexao.Execute("Update Acesso Set TipoAcesso = ? Where Usuario = ?", {"PARCIAL", "ADMIN"});
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  ModRestauro::RecuperarBackup();
  EXPECT_EQ(caixas->Textos(), QStringList({"Somente um usuário com nível de acesso TOTAL pode recuperar o backup."}));
  Conexao.Execute("Update Acesso Set TipoAcesso = ? Where Usuario = ?", {"TOTAL", "ADMIN"});

  janelas.clear();
  RestauraBackup();
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 40);
}

TEST_F(RecuperaBackup, RefusesAMissingDamagedOrWronglyKeyedBackup) {
  struct Caso {
    const char* nome;
    std::function<void(const QString& backup)> prepara;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"ausente", [](const QString& b) { ArquivoSeguro::RemoveComCompanheiros(b); },
       "Não foi encontrado o arquivo de backup "},
      {"lixo", [](const QString& b) { DadosSaida::Grava(b, QByteArray(64 * 1024, '\x5a')); },
       " está danificado ou não abre com a senha do banco de dados."},
      {"outra senha",
       DadosSaida::CriaBancoDeOutraSenha,
       " está danificado ou não abre com a senha do banco de dados."},
      // Every table there, but the operator record without its column
      // Operador (a file of another build, or edited): the login could not
      // read it.
      {"outra versão",
       [](const QString& b) {
         ConexaoBD c;
         c.Abre(b, Config::SenhaBanco());
         c.Execute("Drop Table Operador");
         c.Execute("Create Table Operador (Nome VARCHAR(15), DataAcesso DATETIME, Campo2, TipoAcesso VARCHAR(7))");
         c.Execute("Insert Into Operador (Nome, TipoAcesso) Values ('ADMIN', 'TOTAL')");
         c.Fecha();
       },
       " abre com a senha do banco de dados, mas as suas tabelas não são as deste programa."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
    c.prepara(ModArquivoBanco::CaminhoBackup());
    DadosSaida::InsereMovto(Conexao, 7);
    caixas->Limpa();
    Reinicio r;
    RecuperaPeloMenu(r);
    ASSERT_EQ(caixas->Mostradas().size(), 2u) << caixas->Textos().join(" | ").toStdString();
    const CaixaMostrada& m = caixas->Mostradas()[1];
    EXPECT_TRUE(m.texto.contains(c.mensagem)) << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains(QDir::toNativeSeparators(ModArquivoBanco::CaminhoBackup())));
    EXPECT_TRUE(m.texto.endsWith("\r\nNada foi alterado.")) << m.texto.toStdString();
    EXPECT_EQ(m.titulo, "Recuperar Backup");
    EXPECT_EQ(m.icone, Icone::Critico);
    EXPECT_TRUE(r.vistas.isEmpty()) << "the session goes on";
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 7);
    EXPECT_TRUE(ModArquivoBanco::CopiasSeguranca().isEmpty());
    // The log names the file the operator restored, not the copy checked.
    if (QString(c.nome) != "ausente")
      EXPECT_TRUE(QString::fromLatin1(Le(Config::CaminhoLogErros()))
                      .contains(QDir::toNativeSeparators(ModArquivoBanco::CaminhoBackup()) + ": "));
    Conexao.Execute("Delete From Movto");
  }
}

// A copy made mid-shift by another operator: the operator record names JOAO
// (PARCIAL) with his period open and his cash totals, and the company had its
// old name. GERENTE (TOTAL) restores it: the session starts again on the
// restored file with GERENTE, as an operator change from JOAO would. The
// caption, the panel, the rights, the entry and its ticket all name GERENTE
// and the restored company; JOAO's period is closed; GERENTE's new period holds
// his own fund, and leaving leaves no period open.
TEST_F(RecuperaBackup, AMidShiftCopyOfAnotherOperatorRestartsTheSessionWithTheDesksOperator) {
  InsereUsuario("GERENTE", "SENHAG", "TOTAL");
  InsereUsuario("JOAO", "SENHAJ", "PARCIAL");
  Dados::DefineEmpresa("Nome", "ESTACIONAMENTO ANTIGO");
  Registra("JOAO", "PARCIAL");
  Turno("JOAO", Moeda::DeReais(100), Moeda::DeReais(150));
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  const qint64 periodoJoao = Conexao.Valor("Select CodMovCaixa From MovCaixa Where Status = 0").toLongLong();
  HojeGerente();
  // Items an earlier operator change to a PARCIAL user had disabled.
  for (const char* item : {"mnuBaixarMens", "mnuConsulta", "mnuCancelaTicket", "mnuRelatoriosGeral"})
    Janelas::Item(item)->setEnabled(false);
  Relogio::Fixa(QDateTime(QDate(2026, 12, 14), QTime(11, 30, 0)));

  Reinicio r = Como("GERENTE", "SENHAG", "150");
  RecuperaPeloMenu(r);

  ASSERT_EQ(caixas->Mostradas().size(), 2u) << caixas->Textos().join(" | ").toStdString();
  EXPECT_EQ(caixas->Mostradas()[0].texto, kPergunta);
  const QString copia = QDir(QFileInfo(Config::CaminhoBanco()).absolutePath())
                            .filePath("Estacao_anterior_2026-12-14_11-30-00.db");
  EXPECT_EQ(caixas->Mostradas()[1].texto, "Backup recuperado com sucesso.\r\nOs dados anteriores foram guardados em " +
                                              QDir::toNativeSeparators(copia) +
                                              " .\r\nEntre com o login e a senha para continuar.");
  EXPECT_EQ(caixas->Mostradas()[1].titulo, "Recuperar Backup");
  EXPECT_EQ(r.vistas, QStringList({"frmSenha", "frmAbreCaixa"}));
  EXPECT_EQ(r.ultimoOperador, "ULTIMO OPERADOR : JOAO");
  EXPECT_EQ(r.operadorNaAbertura, "GERENTE");

  // Who is at the desk and which company, from the restored file.
  EXPECT_EQ(p->windowTitle(), "ESTACIONAMENTO ANTIGO");
  EXPECT_EQ(p->Panels(3)->text(), "GERENTE");
  EXPECT_EQ(ModGloboVar::OperadorAtual, "GERENTE");
  EXPECT_EQ(S(Linhas("Select Operador, TipoAcesso From Operador")), "GERENTE|TOTAL");
  for (const QString& item : ModAcesso::ItensTroca()) EXPECT_TRUE(Janelas::Item(item)->isEnabled()) << S(item);
  // JOAO's period closed now; GERENTE's own, with his fund alone.
  EXPECT_EQ(S(Linhas("Select CodMovCaixa, Operador, Fechamento, Status From MovCaixa Where CodMovCaixa = ?",
                     {periodoJoao})),
            S(QString::number(periodoJoao) + "|JOAO|14/12/2026 11:30:00|Verdadeiro"));
  EXPECT_EQ(S(Linhas("Select Operador, Movto From MovCaixa Where Status = 0")), "GERENTE|150,00");
  EXPECT_EQ(S(Linhas("Select Operador, Movimento, FundoCaixa From Caixa")), "GERENTE|150,00|150,00");
  EXPECT_EQ(ContaNoArquivo(copia, "Caixa"), 1) << "GERENTE's cash of today is in the copy";

  // GERENTE's rights: a second restore reaches its question, and "Retirada $"
  // opens at once, without the supervisor.
  caixas->Limpa();
  caixas->Responde(Resposta::Nao);
  Menu(p->mnuRecuperarBackup);
  EXPECT_EQ(caixas->Textos(), QStringList({kPergunta}));
  Menu(p->mnuSangria);
  EXPECT_NE(Ativo<frmSangria>(), nullptr);
  EXPECT_EQ(JanelaUnica<frmSupervisor>::Atual(), nullptr);
  JanelaUnica<frmSangria>::Atual()->close();
  Processa();

  // The next entry, stored and printed under GERENTE.
  Dados::InstalaImpressora();
  Menu(p->mnuEntrada);
  auto* entrada = Ativo<frmEntrada>();
  ASSERT_NE(entrada, nullptr);
  // From the casual option: Enter, Enter, the plate, Enter, the colour,
  // Enter, no model, Enter on "&Confirma".
  auto tecla = [](Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
    Processa();
  };
  entrada->optAvulso->setFocus();
  tecla(Qt::Key_Return);
  tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), entrada->txtPlaca);
  QTest::keyClicks(entrada->txtPlaca, "BCD1234");
  tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), entrada->txtCor);
  tecla(Qt::Key_Backspace);
  QTest::keyClicks(entrada->txtCor, "1");
  tecla(Qt::Key_Return);
  tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), entrada->cmdConfirma);
  tecla(Qt::Key_Return);
  EXPECT_EQ(S(Linhas("Select Placa, Operador From Movto")), "BCD1234|GERENTE");
  ASSERT_EQ(QApplication::focusWidget(), entrada->cmdImprimeBoleto);
  tecla(Qt::Key_Return);
  const QString impresso = QString::fromLatin1(Dados::Impresso());
  EXPECT_TRUE(impresso.contains("Operador : GERENTE")) << S(impresso);
  EXPECT_FALSE(impresso.contains("JOAO")) << S(impresso);
  entrada->close();
  Processa();

  // Leaving closes GERENTE's period: none stays open, and the next opening's
  // period holds its own fund.
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  EXPECT_THROW(ModSaida::Sair(ModSaida::Via::mnuSair1), FimDoPrograma);
  ConectaADO::ConectaBanco();
  EXPECT_EQ(Conexao.Valor("Select Count(*) From MovCaixa Where Status = 0").toInt(), 0);
  AberturaCaixa::Registra("GERENTE", Moeda::DeReais(150));
  EXPECT_EQ(S(Linhas("Select Operador, Movto From MovCaixa Where Status = 0")), "GERENTE|150,00");
}

// The daily backup, made at leaving with the cash closed: the restored file
// has no open period and no cash totals. The cash opening comes before
// anything can be booked, and the exit then books into its period.
TEST_F(RecuperaBackup, AfterTheDailyBackupTheCashOpeningComesBeforeAnyBooking) {
  InsereUsuario("GERENTE", "SENHAG", "TOTAL");
  InsereUsuario("JOAO", "SENHAJ", "PARCIAL");
  Registra("JOAO", "PARCIAL");
  Turno("JOAO", Moeda::DeReais(100), Moeda::DeReais(20));
  FechaTurnos();
  const qint64 estadia = Dados::InsereEstadia("XYZ9876", "GOL", "BRANCO", false, 7,
                                              QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  HojeGerente();

  Reinicio r = Como("GERENTE", "SENHAG", "150");
  RecuperaPeloMenu(r);
  ASSERT_EQ(r.vistas, QStringList({"frmSenha", "frmAbreCaixa"}));
  EXPECT_EQ(S(Linhas("Select Operador, Movto From MovCaixa Where Status = 0")), "GERENTE|150,00");
  EXPECT_EQ(S(Linhas("Select Operador, Movimento From Caixa")), "GERENTE|150,00");

  ModPagto::Pagamento pg;
  pg.codMovto = estadia;
  pg.placa = "XYZ9876";
  pg.saida = Relogio::Agora();
  pg.horas = 1;
  pg.dinheiro = pg.recebido = Moeda::DeReais(10);
  pg.total = Moeda::DeReais(8);
  pg.troco = Moeda::DeReais(2);
  pg.servicos = ModPagto::LeServicos(pg.placa);
  EXPECT_EQ(ModPagto::Baixa(pg), std::nullopt);
  EXPECT_EQ(S(Linhas("Select Operador, Movto From MovCaixa Where Status = 0")), "GERENTE|158,00");
  EXPECT_FALSE(QFileInfo::exists(Config::CaminhoLogErros()));
}

// The login after a restore cannot be left without a session of the restored
// file: its way out is the end of the program at the third failed try, with
// nothing booked (the restored file as it was put in place, JOAO's period
// still open for the next login to close).
TEST_F(RecuperaBackup, ThreeFailedLoginsAfterARestoreEndTheProgramWithNothingBooked) {
  InsereUsuario("GERENTE", "SENHAG", "TOTAL");
  InsereUsuario("JOAO", "SENHAJ", "PARCIAL");
  Registra("JOAO", "PARCIAL");
  Turno("JOAO", Moeda::DeReais(100), Moeda::DeReais(150));
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  HojeGerente();

  caixas->Responde(Resposta::Sim);
  QStringList mensagens;
  Janelas::DefineGanchoModal([&](QWidget* w) {
    auto* login = qobject_cast<frmSenha*>(w);
    ASSERT_NE(login, nullptr);
    QObject::connect(login->LblMens, &RotuloMensagem::Mostrou, login, [&](const QString& t) { mensagens << t; });
    for (int i = 0; i < 3; ++i) {
      QTest::keyClicks(login->TX[0], "GERENTE");
      QTest::keyClicks(login->TX[1], "ERRADA");
      QTest::mouseClick(login->BT, Qt::LeftButton);
    }
  });
  EXPECT_THROW(ModRestauro::RecuperarBackup(), FimDoPrograma);
  Janelas::DefineGanchoModal(nullptr);
  EXPECT_TRUE(mensagens.contains("Até mais....")) << S(mensagens);
  ConectaADO::ConectaBanco();
  EXPECT_EQ(S(Linhas("Select Operador From Operador")), "JOAO");
  EXPECT_EQ(S(Linhas("Select Operador, Movto From MovCaixa Where Status = 0")), "JOAO|250,00");
  EXPECT_EQ(ModArquivoBanco::CopiasSeguranca().size(), 1);
}

// Each restore keeps what it replaces in a copy of its own and names it; no
// copy made before is written over, so a customer registered between two
// restores is still in a file.
TEST_F(RecuperaBackup, EachRestoreKeepsWhatItReplacedInACopyOfItsOwn) {
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  Dados::InsereMensalista("CLIENTE DE HOJE", "AAA1111", "", "GOL");
  RestauraBackup();
  Dados::InsereMensalista("CLIENTE DEPOIS", "BBB2222", "", "UNO");
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  Reinicio r;
  AtendeReinicio(r);
  ModRestauro::RecuperarBackup();
  Janelas::DefineGanchoModal(nullptr);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_TRUE(caixas->Mostradas()[1].texto.contains("Estacao_anterior_2026-12-14_10-00-00_2.db"))
      << S(caixas->Mostradas()[1].texto);

  const QStringList copias = ModArquivoBanco::CopiasSeguranca();
  ASSERT_EQ(copias, QStringList({"Estacao_anterior_2026-12-14_10-00-00.db",
                                 "Estacao_anterior_2026-12-14_10-00-00_2.db"}));
  const QDir bd = QFileInfo(Config::CaminhoBanco()).absoluteDir();
  auto clientes = [&](const QString& arquivo) {
    ConexaoBD c;
    c.Abre(bd.filePath(arquivo), Config::SenhaBanco());
    QStringList nomes;
    Recordset rs;
    rs.Open("Select Nome From Mensalidades Order By Nome", c);
    for (; !rs.Eof(); rs.MoveNext()) nomes << rs.Fields(0).Texto();
    return nomes;
  };
  EXPECT_EQ(clientes(copias[0]), QStringList({"CLIENTE DE HOJE"}));
  EXPECT_EQ(clientes(copias[1]), QStringList({"CLIENTE DEPOIS"}));
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Mensalidades").toInt(), 0);
}
// With the reports-and-backup folder set to the database's folder, the
// backup is the live file itself: copied while its log still holds the last
// bookings, it would put a stale file in place. The restore refuses it before
// its question, with nothing changed.
TEST_F(RecuperaBackup, ARestoreWhoseBackupIsTheLiveFileIsRefused) {
  ASSERT_TRUE(Config::DefinePastaArquivos(QFileInfo(Config::CaminhoBanco()).absolutePath()));
  DadosSaida::InsereMovto(Conexao, 9, 1);
  caixas->Responde(Resposta::Sim);
  Reinicio r;
  AtendeReinicio(r);
  Menu(p->mnuRecuperarBackup);
  Janelas::DefineGanchoModal(nullptr);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos());
  EXPECT_EQ(S(caixas->Mostradas()[0].texto), S("O arquivo de backup " + QDir::toNativeSeparators(Config::CaminhoBanco()) +
                                               " é o próprio banco de dados em uso.\r\nNada foi alterado."));
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Recuperar Backup");
  EXPECT_TRUE(r.vistas.isEmpty());
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 9);
  EXPECT_TRUE(ModArquivoBanco::CopiasSeguranca().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Config::CaminhoLogErros()));
}

// Once the file is in place, the program either starts its session on it or
// ends as a start-up that cannot connect ends: never a main window left in
// use with the replaced session's operator and rights.
TEST_F(RecuperaBackup, AFileInPlaceThatCannotStartASessionEndsTheProgram) {
  InsereUsuario("GERENTE", "SENHAG", "TOTAL");
  Registra("JOAO", "PARCIAL");
  Turno("JOAO", Moeda::DeReais(100), Moeda::DeReais(150));
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  // A file edited by hand: it has the program's tables and columns, but the
  // operator record cannot be written.
  {
    ConexaoBD c;
    c.Abre(ModArquivoBanco::CaminhoBackup(), Config::SenhaBanco());
    c.Execute("Create Trigger trava Before Update On Operador Begin Select Raise(Abort, 'operador travado'); End");
    c.Fecha();
  }
  HojeGerente();
  caixas->Responde(Resposta::Sim);
  Reinicio r = Como("GERENTE", "SENHAG");
  AtendeReinicio(r);
  try {
    ModRestauro::RecuperarBackup();
    ADD_FAILURE() << "the program went on";
  } catch (const FimDoPrograma& f) {
    EXPECT_EQ(f.codigo, 1);
  }
  Janelas::DefineGanchoModal(nullptr);
  EXPECT_EQ(r.vistas, QStringList({"frmSenha"}));
  ASSERT_EQ(caixas->Mostradas().size(), 3u) << S(caixas->Textos());
  EXPECT_TRUE(caixas->Mostradas()[1].texto.startsWith("Backup recuperado com sucesso."));
  EXPECT_TRUE(caixas->Mostradas()[2].texto.startsWith("Erro ao Conectar com o Banco de Dados:"));
  EXPECT_TRUE(caixas->Mostradas()[2].texto.contains("operador travado")) << S(caixas->Mostradas()[2].texto);
  EXPECT_TRUE(QString::fromLatin1(Le(Config::CaminhoLogErros())).contains("Botão confirma em Senha"));
  // Nothing of the login was booked on the restored file.
  ConectaADO::ConectaBanco();
  EXPECT_EQ(S(Linhas("Select Operador From Operador")), "JOAO");
  EXPECT_EQ(S(Linhas("Select Operador, Movto From MovCaixa Where Status = 0")), "JOAO|250,00");

  // The login that cannot even read the operator record (the file changed
  // under the program after the check): the program ends too. (The login
  // the ending above left behind goes, as it went with the program.)
  JanelaUnica<frmSenha>::Atual()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Conexao.Execute("Drop Trigger trava");
  Conexao.Execute("Alter Table Operador Rename To OperadorAntigo");
  Conexao.Execute("Create Table Operador (Nome VARCHAR(15))");
  Conexao.Execute("Insert Into Operador (Nome) Values ('JOAO')");
  caixas->Limpa();
  r.vistas.clear();
  AtendeReinicio(r);
  EXPECT_THROW(ModRestauro::ReiniciaSessao(), FimDoPrograma);
  Janelas::DefineGanchoModal(nullptr);
  EXPECT_TRUE(r.vistas.isEmpty());
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos());
  EXPECT_TRUE(caixas->Mostradas()[0].texto.startsWith("Erro ao Conectar com o Banco de Dados:"));
  EXPECT_TRUE(QString::fromLatin1(Le(Config::CaminhoLogErros()))
                  .contains("Início da sessão sobre o banco de dados recuperado"));
}

// Two wrong tries in the supervisor dialog before a restore do not count in
// the session that starts on the restored file: there the first good try
// authorises.
TEST_F(RecuperaBackup, TheSupervisorsTriesStartAgainWithTheSession) {
  InsereUsuario("GERENTE", "SENHAG", "TOTAL");
  InsereUsuario("JOAO", "SENHAJ", "PARCIAL");
  Registra("JOAO", "PARCIAL");
  Turno("JOAO", Moeda::DeReais(100), Moeda());
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  auto supervisor = [this](const QString& senha) {
    auto* s = JanelaUnica<frmSupervisor>::Atual();
    ASSERT_NE(s, nullptr);
    QTest::keyClicks(s->TX[0], "GERENTE");
    QTest::keyClicks(s->TX[1], senha);
    QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    Processa();
  };
  Menu(p->mnuSangria);
  supervisor("ERRADA");
  supervisor("ERRADA");
  ASSERT_EQ(frmSupervisor::Tentativas, 1);
  JanelaUnica<frmSupervisor>::Atual()->close();
  Processa();
  // GERENTE takes the desk and restores.
  Registra("GERENTE", "TOTAL");

  Reinicio r = Como("JOAO", "SENHAJ", "100");
  RecuperaPeloMenu(r);
  ASSERT_EQ(r.vistas, QStringList({"frmSenha", "frmAbreCaixa"}));
  Menu(p->mnuSangria);
  supervisor("SENHAG");
  EXPECT_NE(JanelaUnica<frmSangria>::Atual(), nullptr);
}
}  // namespace
