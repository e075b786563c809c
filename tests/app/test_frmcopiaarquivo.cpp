// The manual copy window "Backup da Base de Dados".
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "ArquivoSeguro.h"
#include "ConectaADO.h"
#include "Config.h"
#include "DadosSaida.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "frmCopiaArquivo.h"

using DadosSaida::Grava;
using DadosSaida::Le;

namespace {
// Each test gets the single frmCopiaArquivo window, shown as a child with its pending events
// handled, and collects in barra every value the progress bar takes. gtest builds a new fixture
// for each test, so barra starts empty in each one.
class CopiaArquivo : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    w = JanelaUnica<frmCopiaArquivo>::Obtem();
    Janelas::MostraFilho(w);
    // Handles the show and any pending events before the test types or clicks, so the boxes
    // already hold their initial text.
    QApplication::processEvents();
    // The bar's every value, as the operator would have seen it move.
    QObject::connect(w->pbCopiaArquivos, &QProgressBar::valueChanged, [this](int v) { barra.push_back(v); });
  }
  void TearDown() override {
    // Removes the writer hook that FailedCopyKeepsTheExistingDestination installs, so its failing
    // writer cannot reach the tests that follow.
    ArquivoSeguro::DefineEscritor(nullptr);
    TesteBanco::TearDown();
  }
  // Writes dados to a file named nome inside the test folder and returns that file's full path,
  // for use as a source or as an existing destination.
  QString Arquivo(const QString& nome, const QByteArray& dados) {
    const QString p = QDir(Pasta()).filePath(nome);
    Grava(p, dados);
    return p;
  }
  // Types a source and a destination and presses "Copiar Arquivo".
  void Copia(const QString& origem, const QString& destino) {
    // keyClicks adds to whatever the box already holds, and the source box opens with the database
    // path, so each box is cleared before typing.
    w->caminhoOrigem->clear();
    QTest::keyClicks(w->caminhoOrigem, origem);
    w->caminhoDestino->clear();
    QTest::keyClicks(w->caminhoDestino, destino);
    QTest::mouseClick(w->Copiar, Qt::LeftButton);
  }
  frmCopiaArquivo* w = nullptr;
  std::vector<int> barra;
};

TEST_F(CopiaArquivo, OpensWithTheDatabaseAsSourceAndTheDestinationEnabled) {
  EXPECT_EQ(w->windowTitle(), "Backup da Base de Dados");
  EXPECT_EQ(w->caminhoOrigem->text(), QDir::toNativeSeparators(Config::CaminhoBanco()));
  EXPECT_TRUE(w->caminhoDestino->isEnabled());
  EXPECT_TRUE(w->procuraDestino->isEnabled());
  EXPECT_TRUE(w->caminhoDestino->text().isEmpty());
  EXPECT_EQ(w->pbCopiaArquivos->value(), 0);
  EXPECT_EQ(w->Copiar->text(), "Copiar &Arquivo");
  EXPECT_EQ(w->Encerra->text(), "&Encerrar");
}

// When a folder is picked, the destination becomes that folder plus the source's file name. A
// source with no separator, such as "Estacao.db", has no name to extract, so the result ends in
// "/". Picking the root gives "/Estacao.db" rather than a doubled slash.
TEST_F(CopiaArquivo, ChosenFolderGetsTheSourcesFileName) {
  const QString pasta = QDir(Pasta()).filePath("Copias");
  QDir().mkpath(pasta);
  struct Caso {
    QString origem, pasta, destino;
  };
  const Caso casos[] = {
      {"/opt/Sistema/BD/Estacao.db", pasta, pasta + "/Estacao.db"},
      {"/opt/Sistema/BD/Estacao.db", "/", "/Estacao.db"},
      {"Estacao.db", pasta, pasta + "/"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.destino.toStdString());
    w->caminhoOrigem->setText(c.origem);
    QString titulo;
    // The hook receives the modal dialog opened by the click and accepts it, so mouseClick
    // returns. A failed ASSERT inside the lambda only leaves the lambda, and the later EXPECTs
    // then report the problem.
    Janelas::DefineGanchoModal([&](QWidget* j) {
      auto* d = qobject_cast<QFileDialog*>(j);
      ASSERT_NE(d, nullptr);
      titulo = d->windowTitle();
      d->setDirectory(c.pasta);
      d->selectFile(c.pasta);
      static_cast<QDialog*>(d)->accept();
    });
    QTest::mouseClick(w->procuraDestino, Qt::LeftButton);
    EXPECT_EQ(titulo, "Procura destino...");
    EXPECT_EQ(w->caminhoDestino->text(), c.destino);
  }
  // A cancelled choice leaves the destination as it was.
  Janelas::DefineGanchoModal([](QWidget* j) { qobject_cast<QDialog*>(j)->reject(); });
  QTest::mouseClick(w->procuraDestino, Qt::LeftButton);
  EXPECT_EQ(w->caminhoDestino->text(), pasta + "/");
}

// The source dialog opens in Config::PastaArquivos, and the file chosen there is placed in the
// source box exactly as selected.
TEST_F(CopiaArquivo, SourceChosenInTheOpenFileDialog) {
  QDir().mkpath(Config::PastaArquivos());
  const QString arquivo = QDir(Config::PastaArquivos()).filePath("Outro.db");
  Grava(arquivo, "x");
  QString titulo, pastaInicial;
  Janelas::DefineGanchoModal([&](QWidget* j) {
    auto* d = qobject_cast<QFileDialog*>(j);
    ASSERT_NE(d, nullptr);
    titulo = d->windowTitle();
    pastaInicial = d->directory().absolutePath();
    d->selectFile(arquivo);
    static_cast<QDialog*>(d)->accept();
  });
  QTest::mouseClick(w->procuraOrigem, Qt::LeftButton);
  EXPECT_EQ(titulo, "Procura origem...");
  EXPECT_EQ(pastaInicial, QDir(Config::PastaArquivos()).absolutePath());
  EXPECT_EQ(w->caminhoOrigem->text(), arquivo);
}

// Qt's own texts of the dialog are Portuguese, as the window around it.
TEST_F(CopiaArquivo, OpenFileDialogShowsPortugueseButtonsAndLabels) {
  QStringList botoes, rotulos;
  Janelas::DefineGanchoModal([&](QWidget* j) {
    for (const QPushButton* b : j->findChildren<QPushButton*>())
      if (b->isVisible()) botoes << b->text();
    for (const QLabel* l : j->findChildren<QLabel*>())
      if (l->isVisible()) rotulos << l->text();
    static_cast<QDialog*>(j)->reject();
  });
  QTest::mouseClick(w->procuraOrigem, Qt::LeftButton);
  EXPECT_TRUE(botoes.contains("&Abrir")) << botoes.join(", ").toStdString();
  EXPECT_TRUE(botoes.contains("Cancelar")) << botoes.join(", ").toStdString();
  EXPECT_TRUE(rotulos.contains("Procurar em:")) << rotulos.join(", ").toStdString();
  EXPECT_TRUE(rotulos.contains("&Nome do arquivo:")) << rotulos.join(", ").toStdString();
  EXPECT_TRUE(rotulos.contains("Arquivos do tipo:")) << rotulos.join(", ").toStdString();
}

// Each case first opens rsMovto on a filtered query. After the refusal, the connection is still
// open and the cursor keeps its filter, which shows the check ran before the database was closed.
TEST_F(CopiaArquivo, EmptyBoxesAreRefusedWithoutClosingTheDatabase) {
  struct Caso {
    QString origem, destino, texto;
  };
  const Caso casos[] = {
      {"", "/tmp/x", "Você deve definir o nome e o caminho do arquivo de origem."},
      {"/tmp/x", "", "Você deve definir o nome e caminho do arquivo de destino."},
  };
  for (const Caso& c : casos) {
    rsMovto.Open("Select * From Movto Where Placa = ?", Conexao, {"ABC1234"});
    caixas->Limpa();
    Copia(c.origem, c.destino);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(caixas->Mostradas()[0].texto, c.texto);
    EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Critico);
    // Nothing was closed: the cursor still holds its own query.
    EXPECT_TRUE(Conexao.Aberta());
    EXPECT_EQ(rsMovto.Sql(), "Select * From Movto Where Placa = ?");
  }
}

// Blocks of 1024 bytes against 2500 give 1024*100/2500 = 40.96, shown as 41, then 2048*100/2500 =
// 81.92, shown as 82, then 100. After the success box the bar goes back to 0.
TEST_F(CopiaArquivo, CopiesInBlocksOf1024WithTheBarAt41_82_100) {
  QByteArray dados(2500, '\0');
  // Bytes vary with their position, so a block written out of order or twice would fail the final
  // comparison.
  for (int i = 0; i < dados.size(); ++i) dados[i] = static_cast<char>(i * 7);
  const QString origem = Arquivo("origem.bin", dados);
  const QString destino = QDir(Pasta()).filePath("copia.bin");
  // A copy closes and reopens the database. The filtered cursor comes back as "Select * From
  // Movto", so its own parameters are lost.
  rsMovto.Open("Select * From Movto Where Placa = ?", Conexao, {"ABC1234"});
  Copia(origem, destino);
  EXPECT_EQ(barra, std::vector<int>({41, 82, 100, 0}));
  EXPECT_EQ(caixas->Textos(), QStringList({"Arquivo copiado com sucesso."}));
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Copia com sucesso");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_EQ(Le(destino), dados);
  EXPECT_EQ(w->pbCopiaArquivos->value(), 0);
  // The copy closed and reopened the database: every cursor is on its table.
  EXPECT_TRUE(Conexao.Aberta());
  EXPECT_EQ(rsMovto.Sql(), "Select * From Movto");
}

// A zero-byte source has no blocks, so the bar goes straight to 100 and then back to 0, and an
// empty destination file is still created.
TEST_F(CopiaArquivo, AnEmptyFileShows100) {
  const QString origem = Arquivo("vazio.bin", QByteArray());
  const QString destino = QDir(Pasta()).filePath("vazio_copia.bin");
  Copia(origem, destino);
  EXPECT_EQ(barra, std::vector<int>({100, 0}));
  EXPECT_TRUE(QFileInfo::exists(destino));
  EXPECT_EQ(QFileInfo(destino).size(), 0);
}

// Answering No to the overwrite question leaves the old content and the open connection in place.
// Answering Yes on the second run replaces the file.
TEST_F(CopiaArquivo, ExistingDestinationIsReplacedOnlyWhenConfirmed) {
  const QString origem = Arquivo("origem.bin", QByteArray(3000, 'n'));
  const QString destino = Arquivo("destino.bin", "antigo");
  caixas->Responde(Resposta::Nao);
  Copia(origem, destino);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, destino + "\n\nArquivo já existe. Deseja sobrescrever o arquivo existente ?");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Pergunta);
  EXPECT_EQ(caixas->Mostradas()[0].botoes, Botoes::SimNao);
  EXPECT_EQ(Le(destino), "antigo");
  EXPECT_TRUE(Conexao.Aberta());

  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  Copia(origem, destino);
  EXPECT_EQ(caixas->Textos().last(), "Arquivo copiado com sucesso.");
  EXPECT_EQ(Le(destino), QByteArray(3000, 'n'));
}

TEST_F(CopiaArquivo, FailedCopyKeepsTheExistingDestination) {
  const QString origem = Arquivo("origem.bin", QByteArray(10000, 'n'));
  const QString destino = Arquivo("destino.bin", "antigo");
  // The writer refuses any block that would push the total past 5000 bytes. With a 10000-byte
  // source, four blocks (4096 bytes) are written and the fifth, reaching 5120, returns -1.
  ArquivoSeguro::DefineEscritor([n = qint64(0)](QFile& f, const char* d, qint64 t) mutable -> qint64 {
    if (n + t > 5000) return -1;
    n += t;
    return f.write(d, t);
  });
  caixas->Responde(Resposta::Sim);
  Copia(origem, destino);
  // Two boxes are shown: first the overwrite question answered Yes, then the error. The
  // destination keeps "antigo" and no temporary file is left next to it.
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(caixas->Mostradas()[1].texto, "Erro durante a copia...!, Tente novamente...");
  EXPECT_EQ(caixas->Mostradas()[1].icone, Icone::Nenhum);
  EXPECT_EQ(Le(destino), "antigo");
  EXPECT_FALSE(QFileInfo::exists(ArquivoSeguro::Temporario(destino)));
  EXPECT_EQ(w->pbCopiaArquivos->value(), 0);
  EXPECT_TRUE(Conexao.Aberta());
}

TEST_F(CopiaArquivo, TheSourceItselfIsRefusedAsDestination) {
  // The bytes of the closed database file are kept as a baseline. After the refusal, the file must
  // match them byte for byte and still pass ConfereBanco.
  ConectaADO::FechaBanco();
  const QByteArray fechado = Le(Config::CaminhoBanco());
  ConectaADO::ConectaBanco();
  Copia(Config::CaminhoBanco(), Config::CaminhoBanco());
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Critico);
  EXPECT_TRUE(caixas->Mostradas()[0].texto.startsWith("O destino é o próprio arquivo de origem."));
  ConectaADO::FechaBanco();
  EXPECT_EQ(Le(Config::CaminhoBanco()), fechado);
  EXPECT_TRUE(ModArquivoBanco::ConfereBanco(Config::CaminhoBanco()));
}

TEST_F(CopiaArquivo, TheOpenDatabaseIsCopiedWhole) {
  // All 120 rows inserted through the open connection must appear when the copied file is counted.
  DadosSaida::InsereMovto(Conexao, 120);
  const QString pasta = QDir(Pasta()).filePath("pendrive");
  QDir().mkpath(pasta);
  Copia(w->caminhoOrigem->text(), QDir(pasta).filePath("Estacao.db"));
  EXPECT_EQ(caixas->Textos(), QStringList({"Arquivo copiado com sucesso."}));
  EXPECT_EQ(DadosSaida::ContaNoArquivo(QDir(pasta).filePath("Estacao.db"), "Movto"), 120);
  EXPECT_TRUE(Conexao.Aberta());
}

// A copy whose destination is the database file puts another database in
// its place: it is a restore, through the same step as "Recuperar Backup"
// (the level, the other windows besides this one, its own question, the file
// checked before anything is replaced, a copy of the data replaced), and the
// session then starts again on the file copied. Each refusal changes nothing
// and the program goes on.
TEST_F(CopiaArquivo, ACopyOntoTheDatabaseFileIsARestore) {
  // The source gets the first 40 rows while the database is closed. Then 60 more rows, numbered
  // from 41, go into the live file only, so the live file holds 100 rows and the source holds 40.
  DadosSaida::InsereMovto(Conexao, 40, 1);
  const QString origem = QDir(Pasta()).filePath("Estacao_copia.db");
  ConectaADO::FechaBanco();
  ASSERT_TRUE(ArquivoSeguro::Copia(Config::CaminhoBanco(), origem));
  ConectaADO::ConectaBanco();
  DadosSaida::InsereMovto(Conexao, 60, 41);
  // 64 KiB of a single repeated byte, which is a file that cannot open as a database.
  const QString lixo = Arquivo("lixo.db", QByteArray(64 * 1024, '\x5a'));
  const QString banco = Config::CaminhoBanco();
  const QString pergunta = banco + "\n\nArquivo já existe. Deseja sobrescrever o arquivo existente ?";
  const QString nada = "\r\nNada foi alterado.";

  struct Caso {
    const char* nome;
    QString origem;
    std::function<void()> prepara, desfaz;
    Resposta resposta;
    QStringList textos;
  };
  // outra is declared before casos because the prepara and desfaz lambdas capture it by reference.
  // Its reset in desfaz closes the extra window.
  std::unique_ptr<QWidget> outra;
  const Caso casos[] = {
      {"operador PARCIAL", origem,
       [] { Conexao.Execute("Update Acesso Set TipoAcesso = 'PARCIAL'"); },
       [] { Conexao.Execute("Update Acesso Set TipoAcesso = 'TOTAL'"); }, Resposta::Sim,
       {"Somente um usuário com nível de acesso TOTAL pode copiar um arquivo sobre o banco de dados."}},
      {"outra janela aberta", origem,
       [&] {
         outra = std::make_unique<QWidget>();
         outra->setWindowTitle("Cadastro de Mensalistas");
         outra->show();
       },
       [&] { outra.reset(); }, Resposta::Sim,
       {"Para copiar um arquivo sobre o banco de dados, feche antes a janela \"Cadastro de Mensalistas\"." + nada}},
      {"respondido Não", origem, [] {}, [] {}, Resposta::Nao, {pergunta}},
      {"arquivo que não é banco", lixo, [] {}, [] {}, Resposta::Sim,
       {pergunta, "O arquivo " + lixo + " está danificado ou não abre com a senha do banco de dados." + nada}},
  };
  // Each case is set up, refused and undone in turn. Each refusal must leave no restart, the
  // connection open, all 100 rows in place and no safety copy.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    caixas->Limpa();
    caixas->Responde(c.resposta);
    // r gathers the windows the restart shows, so an empty r.vistas means no restart happened.
    Reinicio r;
    AtendeReinicio(r);
    Copia(c.origem, banco);
    // The modal hook is cleared after each copy, so none stays set into the next case.
    Janelas::DefineGanchoModal(nullptr);
    EXPECT_EQ(caixas->Textos(), c.textos);
    EXPECT_TRUE(r.vistas.isEmpty());
    EXPECT_TRUE(Conexao.Aberta());
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 100);
    EXPECT_TRUE(ModArquivoBanco::CopiasSeguranca().isEmpty());
    c.desfaz();
  }

  // This time the restore goes through. barra is emptied so it records only this copy's bar.
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  barra.clear();
  Reinicio r;
  AtendeReinicio(r);
  Copia(origem, banco);
  Janelas::DefineGanchoModal(nullptr);
  const QStringList copias = ModArquivoBanco::CopiasSeguranca();
  ASSERT_EQ(copias.size(), 1);
  // CopiasSeguranca returns names that are joined to the database's folder to form the full path
  // used in the message.
  const QString copia = QFileInfo(banco).absoluteDir().filePath(copias[0]);
  ASSERT_EQ(caixas->Mostradas().size(), 2u) << caixas->Textos().join(" | ").toStdString();
  EXPECT_EQ(caixas->Mostradas()[0].texto, pergunta);
  // No is the default: one Enter does not replace the database.
  EXPECT_EQ(caixas->Mostradas()[0].botaoPadrao, BotaoPadrao::Segundo);
  EXPECT_EQ(caixas->Mostradas()[1].texto, "Arquivo copiado com sucesso.\r\nOs dados anteriores foram guardados em " +
                                              copia + " .\r\nEntre com o login e a senha para continuar.");
  EXPECT_EQ(caixas->Mostradas()[1].titulo, "Copia com sucesso");
  EXPECT_EQ(r.vistas, QStringList({"frmSenha", "frmAbreCaixa"}));
  // The live database now holds the source's 40 rows, and the safety copy holds the 100 rows it
  // replaced.
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 40);
  EXPECT_EQ(DadosSaida::ContaNoArquivo(copia, "Movto"), 100);
  ASSERT_FALSE(barra.empty());
  EXPECT_EQ(barra.back(), 0);
  EXPECT_EQ(*std::max_element(barra.begin(), barra.end()), 100);
  // The window stays, with its boxes as typed.
  EXPECT_EQ(JanelaUnica<frmCopiaArquivo>::Atual(), w);
  EXPECT_EQ(w->caminhoDestino->text(), banco);
}

// The database's files other than the live one (its log files, the backup,
// a safety copy kept by a restore) are never a destination, whatever the
// operator's level and answer: the window says so and nothing changes.
TEST_F(CopiaArquivo, TheDatabasesOtherFilesAreNeverADestination) {
  // The setup leaves 30 rows in the backup, 50 rows in the safety copy made by SubstituiBanco and
  // 30 rows in the live file. The operator is then set to PARCIAL, so the refusal cannot come from
  // the access level.
  DadosSaida::InsereMovto(Conexao, 30);
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 20, 30);
  const auto restauro = ModArquivoBanco::SubstituiBanco(ModArquivoBanco::CaminhoBackup(), "teste");
  ASSERT_EQ(restauro.estado, ModArquivoBanco::Substituicao::Feita);
  Conexao.Execute("Update Acesso Set TipoAcesso = 'PARCIAL'");
  const QString bd = QFileInfo(Config::CaminhoBanco()).absolutePath();
  const QString origem = Arquivo("qualquer.db", QByteArray(3000, 'q'));
  // The engine's log of the live file: the database engine alone writes it
  // (it goes when the copy closes the database, and comes back with the
  // reconnect).
  const QString log = bd + "/Estacao.db-wal";
  const QString destinos[] = {restauro.seguranca, ModArquivoBanco::CaminhoBackup(), log, bd + "/Estacao.db-journal",
                              bd + "/../BD/Estacao_anterior_2030-01-01_00-00-00.db"};
  for (const QString& destino : destinos) {
    SCOPED_TRACE(destino.toStdString());
    // The log is compared with the source's bytes, because after the refusal it must exist and
    // must not hold the copied data.
    const QByteArray antes = destino == log ? Le(origem) : Le(destino);
    const bool existia = destino == log || QFileInfo::exists(destino);
    caixas->Limpa();
    caixas->Responde(Resposta::Sim);
    Copia(origem, destino);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join(" | ").toStdString();
    EXPECT_EQ(caixas->Mostradas()[0].texto, "O arquivo " + destino +
                                                " é um arquivo do banco de dados e só o programa o grava. Escolha "
                                                "outro nome ou outra pasta.\r\nNada foi alterado.");
    EXPECT_EQ(caixas->Mostradas()[0].titulo, "Backup da Base de Dados");
    EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Exclamacao);
    EXPECT_EQ(QFileInfo::exists(destino), existia);
    if (destino == log)
      EXPECT_NE(Le(destino), antes) << "the log is not the file copied";
    else
      EXPECT_EQ(Le(destino), antes);
    EXPECT_TRUE(Conexao.Aberta());
  }
  // The row counts in the live file, the safety copy and the backup are all unchanged, and no
  // error log is written.
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 30);
  EXPECT_EQ(DadosSaida::ContaNoArquivo(restauro.seguranca, "Movto"), 50);
  EXPECT_EQ(DadosSaida::ContaNoArquivo(ModArquivoBanco::CaminhoBackup(), "Movto"), 30);
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros())) << "a refusal is no error";
}

// Either "/" or "\" counts as a separator. A path that ends in one, or has none, gives an empty
// name.
TEST_F(CopiaArquivo, ExtraiNomeGivesTheTextAfterTheLastSeparator) {
  const std::pair<QString, QString> casos[] = {
      {"C:\\Sistema\\BD\\Estacao.mdb", "Estacao.mdb"}, {"/opt/BD/Estacao.db", "Estacao.db"},
      {"/opt/BD/", ""}, {"Estacao.db", ""}, {"", ""}};
  for (const auto& [entrada, saida] : casos) EXPECT_EQ(frmCopiaArquivo::ExtraiNome(entrada), saida) << entrada.toStdString();
}

TEST_F(CopiaArquivo, EncerraClosesTheWindow) {
  QTest::mouseClick(w->Encerra, Qt::LeftButton);
  QApplication::processEvents();
  // processEvents alone does not run a deletion posted from outside an event loop. Sending the
  // DeferredDelete events explicitly lets the window be destroyed, and only then does Atual return
  // nullptr.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(JanelaUnica<frmCopiaArquivo>::Atual(), nullptr);
}
}  // namespace
