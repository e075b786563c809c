// The program killed outright with its connection open, right after an entry
// and a paid exit booked at the desks: the file, opened again as the program
// opens it, holds both bookings whole, and the daily backup copies them.
//
// The kill is real: this test binary runs itself again as a child process,
// limited to the child's test, which books at the windows and then sends
// itself SIGKILL. The child's test does nothing when run on its own.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QTest>
#include <csignal>
#include <string>
#include <unistd.h>

#include "BalcaoSaida.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "Esquema.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "ModImp.h"
#include "Moeda.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "Som.h"
#include "frmEntrada.h"
#include "frmPagto.h"
#include "frmSaida.h"

namespace {
// Names the folder the child books in; without it the child's test is skipped.
constexpr const char* kVariavelPasta = "CANTILUZ_QUEDA_PASTA";
// Written by the child just before it kills itself.
constexpr const char* kMarca = "antes-do-sinal";
constexpr const char* kFiltroFilho = "--gtest_filter=QuedaFilho.*";

Moeda R(const char* t) { return *Moeda::Converte(QString::fromUtf8(t)); }
QDateTime Em(int h, int m) { return QDateTime(QDate(2026, 12, 14), QTime(h, m)); }

// Every row of every table but Acesso, as text ("table: row", a line each).
// Acesso holds the first user's password hash, salted afresh in each
// process's database.
std::string Estado(ConexaoBD& c) {
  QStringList l;
  for (const QString& t : Esquema::Tabelas()) {
    if (t == QLatin1String("Acesso")) continue;
    Recordset rs;
    rs.Open(QStringLiteral("Select * From ") + t, c);
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList campos;
      for (int i = 0; i < rs.ColunaCount(); ++i) campos << rs.Fields(i).Bruto().toString();
      l << t + QStringLiteral(": ") + campos.join(QLatin1Char('|'));
    }
    rs.Close();
  }
  return l.join(QLatin1Char('\n')).toStdString();
}

std::string EstadoDoArquivo(const QString& caminho) {
  ConexaoBD c;
  c.Abre(caminho, Config::SenhaBanco());
  std::string l = Estado(c);
  c.Fecha();
  return l;
}

qint64 TamanhoLog(const QString& banco) {
  const QFileInfo f(banco + QStringLiteral("-wal"));
  return f.exists() ? f.size() : 0;
}

class Queda : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    ModImp::Reinicia();
    Som::DefineGancho([](const QString&) {});
  }
  void TearDown() override {
    Janelas::DefineGanchoModal(nullptr);
    SaidaAtual::Esquece();
    Som::DefineGancho(nullptr);
    ModImp::Reinicia();
    TesteBanco::TearDown();
  }

  // A morning at the booth: a casual car comes in at 10:00 through the entry
  // desk and leaves at 11:55 through the exit desk, paying 12,50 with 20,00.
  void AtendeUmCarro() {
    // First hour 8,00 and additional hour 4,50: 1 h 55 min costs 12,50.
    Dados::DefineEmpresa("PrimeiraHoraNormal", R("8").Raw());
    Dados::DefineEmpresa("HoraAdicionalNormal", R("4,5").Raw());
    Dados::DefineEmpresa("Tolerancia", 10);
    Dados::DefineEmpresa("FracaoMeiaHora", 0);
    Dados::DefineEmpresa("TarifaDiasNormais", 1);
    Dados::DefineEmpresa("AtivarSom", 0);
    Dados::InsereModelo("GOL");
    Dados::InsereCor(2, "PRATA");
    Dados::DefineContador(41, 0);
    Dados::InsereVagas({false, false, false});
    Dados::InsereCaixa(R("100"), R("100"));
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, ?, ?)",
                    {Em(7, 0), R("100"), false});
    ConectaADO::ConectaBanco();  // as the windows find the shared cursors after a login
    Relogio::Fixa(Em(10, 0));

    // The entry desk: plate, Enter, colour code, Enter, model, Enter, Enter.
    frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
    Janelas::MostraFilho(e);
    QApplication::setActiveWindow(e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    QApplication::processEvents();
    auto tecla = [](Qt::Key k) {
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr);
      QTest::keyClick(f, k);
      QApplication::processEvents();
    };
    e->optAvulso->setFocus();
    QApplication::processEvents();
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), e->txtPlaca);
    QTest::keyClicks(e->txtPlaca, "ABC1234");
    ASSERT_EQ(e->txtTicket->text(), "42");
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), e->txtCor);
    tecla(Qt::Key_Backspace);
    QTest::keyClicks(e->txtCor, "2");
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), e->cboModelo);
    const int gol = e->cboModelo->findText("GOL");
    ASSERT_GE(gol, 0);
    while (e->cboModelo->currentIndex() < gol) QTest::keyClick(e->cboModelo, Qt::Key_Down);
    while (e->cboModelo->currentIndex() > gol) QTest::keyClick(e->cboModelo, Qt::Key_Up);
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), e->cmdConfirma);
    tecla(Qt::Key_Return);
    ASSERT_EQ(Conexao.Valor("Select Count(*) From Movto Where Placa = 'ABC1234' And ControleSaida = 0").toInt(), 1);
    e->close();
    QApplication::processEvents();

    // The exit desk: the plate, "&Avulso", then the payment dialog: 20,00 in
    // cash, "&Confirma", and No to the receipt.
    Relogio::Fixa(Em(11, 55));
    frmSaida* s = SaidaComPlaca("ABC1234");
    QTest::keyClick(s->txtPlaca, Qt::Key_Tab);
    ASSERT_EQ(SaidaAtual::Le().placa, "ABC1234");
    caixas->Responde(Resposta::Nao);
    bool pagou = false;
    Janelas::DefineGanchoModal([&](QWidget* j) {
      auto* d = qobject_cast<frmPagto*>(j);
      ASSERT_NE(d, nullptr);
      d->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      ASSERT_EQ(d->txtAPagar->text(), "R$ 12,50");
      QTest::keyClicks(d->txtDinheiro, "20");
      QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
      pagou = true;
    });
    QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
    Janelas::DefineGanchoModal(nullptr);
    ASSERT_TRUE(pagou);
    ASSERT_EQ(caixas->Textos(), QStringList{"Deseja imprimir boleto de saida ?"});
    ASSERT_TRUE(s->txtPlaca->text().isEmpty());  // the desk cleared by the booking
  }

  // Both bookings as a person checking the file would find them: the stay
  // closed with its charge, the space free, the counters and the cash raised.
  static void ConfereAtendimento() {
    Recordset m;
    m.Open("Select * From Movto", Conexao);
    ASSERT_EQ(m.RecordCount(), 1);
    EXPECT_EQ(m["Placa"].Texto(), "ABC1234");
    EXPECT_EQ(m["NTicket"].Inteiro(), 42);
    EXPECT_EQ(m["Entrada"].DataHora(), Em(10, 0));
    EXPECT_EQ(m["Saida"].DataHora(), Em(11, 55));
    EXPECT_EQ(m["ValorCobrado"].Dinheiro(), R("12,5"));
    EXPECT_TRUE(m["ControleSaida"].Logico());
    EXPECT_EQ(m["Vaga"].Inteiro(), 1);
    m.Close();
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Vagas Where Status <> 0").toInt(), 0);
    EXPECT_EQ(Conexao.Valor("Select UltimoTicket From Contador").toInt(), 42);
    EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 0);
    auto caixa = [](const char* coluna) {
      return Moeda::DeRaw(Conexao.Valor(QStringLiteral("Select %1 From Caixa").arg(coluna)).toLongLong());
    };
    EXPECT_EQ(caixa("ValorDinheiro"), R("20"));
    EXPECT_EQ(caixa("ValorRecebido"), R("20"));
    EXPECT_EQ(caixa("ValorTroco"), R("7,5"));
    EXPECT_EQ(caixa("Movimento"), R("112,5"));
    EXPECT_EQ(Moeda::DeRaw(Conexao.Valor("Select Movto From MovCaixa").toLongLong()), R("112,5"));
  }
};

// The child: moves the test's database to the folder it is given, books at
// the windows and kills itself with the connection open.
class QuedaFilho : public Queda {};

TEST_F(QuedaFilho, BooksAnEntryAndAPaymentThenIsKilled) {
  const QString pasta = qEnvironmentVariable(kVariavelPasta);
  if (pasta.isEmpty()) GTEST_SKIP() << "run by the kill test, in a process of its own";
  ConectaADO::FechaBanco();
  ASSERT_TRUE(QDir().mkpath(QDir(pasta).filePath("BD")));
  const QString banco = QDir(pasta).filePath("BD/Estacao.db");
  ASSERT_TRUE(QFile::copy(Config::CaminhoBanco(), banco));
  QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
  Config::DefinePastaPrograma(pasta);
  ASSERT_TRUE(Config::DefinePastaArquivos(QDir(pasta).filePath("ArqCantiluz")));
  ASSERT_TRUE(Config::DefineDispositivoImpressora(QDir(pasta).filePath("impressora.txt")));
  pasta_.reset();  // the fixture's own folder is not left behind by the kill
  ConectaADO::ConectaBanco();

  AtendeUmCarro();
  if (HasFailure()) return;  // the parent sees a normal exit and this output
  ASSERT_TRUE(Conexao.Aberta());
  ASSERT_FALSE(Conexao.EmTransacao());
  QFile marca(QDir(pasta).filePath(kMarca));
  ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
  marca.close();
  ::kill(::getpid(), SIGKILL);
}

// The parent. The backup is made either by the program started again, at
// leaving, or straight from the file as the kill left it (its log beside it,
// no connection open).
class QuedaDoPrograma : public Queda, public ::testing::WithParamInterface<bool> {};

TEST_P(QuedaDoPrograma, BothBookingsSurviveAndTheDailyBackupHoldsThem) {
  const bool reabreAntes = GetParam();
  // The same morning in this process, with the connection closed as usual:
  // what the file must hold.
  AtendeUmCarro();
  ASSERT_FALSE(HasFailure());
  const std::string esperado = Estado(Conexao);
  caixas->Limpa();
  FechaJanelas();
  ConectaADO::FechaBanco();

  // The child, in a folder of this test (its temporary files too).
  const QString pasta = QDir(Pasta()).filePath("filho");
  const QString temporarios = QDir(Pasta()).filePath("tmp");
  ASSERT_TRUE(QDir().mkpath(pasta));
  ASSERT_TRUE(QDir().mkpath(temporarios));
  QProcess filho;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QString::fromLatin1(kVariavelPasta), pasta);
  ambiente.insert(QStringLiteral("TMPDIR"), temporarios);
  ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  filho.setProcessEnvironment(ambiente);
  filho.setProcessChannelMode(QProcess::MergedChannels);
  filho.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFiltroFilho)});
  ASSERT_TRUE(filho.waitForStarted(30000)) << filho.errorString().toStdString();
  if (!filho.waitForFinished(180000)) {
    filho.kill();
    filho.waitForFinished(30000);
    FAIL() << "the child did not end:\n" << filho.readAll().toStdString();
  }
  const std::string saida = filho.readAll().toStdString();
  ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << saida;
  ASSERT_TRUE(QFileInfo::exists(QDir(pasta).filePath(kMarca))) << saida;

  // The program's settings in the child's folder, as the program finds them.
  Config::DefinePastaPrograma(pasta);
  const QString banco = Config::CaminhoBanco();
  ASSERT_EQ(banco, QDir(pasta).filePath("BD/Estacao.db"));
  // The bookings sit in the log the killed process left beside the file.
  ASSERT_GT(TamanhoLog(banco), 0);

  if (reabreAntes) {
    ConectaADO::ConectaBanco();
    EXPECT_EQ(Estado(Conexao), esperado);
    ConfereAtendimento();
  }
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  EXPECT_TRUE(caixas->Textos().isEmpty()) << caixas->Textos().join(" | ").toStdString();
  EXPECT_EQ(Conexao.Aberta(), reabreAntes);  // reopened only when it was open
  EXPECT_EQ(TamanhoLog(banco), 0);  // the log folded into the file
  if (!reabreAntes) {
    ConectaADO::ConectaBanco();
    EXPECT_EQ(Estado(Conexao), esperado);
    ConfereAtendimento();
  }

  // The backup alone, with no log beside it, holds both bookings.
  const QString backup = ModArquivoBanco::CaminhoBackup();
  ASSERT_EQ(backup, QDir(pasta).filePath("ArqCantiluz/Estacao.db"));
  EXPECT_FALSE(QFileInfo::exists(backup + "-wal"));
  ConectaADO::FechaBanco();
  EXPECT_EQ(EstadoDoArquivo(backup), esperado);
}

INSTANTIATE_TEST_SUITE_P(Copia, QuedaDoPrograma, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? std::string("ProgramStartedAgain") : std::string("FileAsLeft");
                         });
}  // namespace
