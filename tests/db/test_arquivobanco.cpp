// Copies of the database file: the backup copy and the compaction stopped by a
// failing disk, the write-ahead log folded in before copying, and the restore.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <memory>
#include <vector>

#include "ArquivoSeguro.h"
#include "ConectaADO.h"
#include "Config.h"
#include "DadosSaida.h"
#include "Esquema.h"
#include "Fixture.h"
#include "ModArquivoBanco.h"
#include "ModSaida.h"
#include "Relogio.h"

using DadosSaida::ContaNoArquivo;
using DadosSaida::Le;

namespace {
class ArquivoBanco : public TesteBanco {
 protected:
  void TearDown() override {
    ArquivoSeguro::DefineEscritor(nullptr);
    TesteBanco::TearDown();
  }
  // The disk fails once more than limite bytes have been written by a copy.
  void DiscoFalhaApos(qint64 limite) {
    auto escritos = std::make_shared<qint64>(0);
    ArquivoSeguro::DefineEscritor([escritos, limite](QFile& f, const char* d, qint64 n) -> qint64 {
      if (*escritos + n > limite) return -1;
      *escritos += n;
      return f.write(d, n);
    });
  }
  // Files left in a folder other than the expected ones.
  static QStringList Arquivos(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
  qint64 MovtoNoBanco() { return ContaNoArquivo(Config::CaminhoBanco(), "Movto"); }
};

TEST_F(ArquivoBanco, BackupStoppedHalfwayKeepsThePreviousBackupAndTheDatabase) {
  DadosSaida::InsereMovto(Conexao, 500);
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  const QString backup = ModArquivoBanco::CaminhoBackup();
  const QByteArray anterior = Le(backup);
  DadosSaida::InsereMovto(Conexao, 300, 500);
  ConectaADO::ConectaBanco();

  DiscoFalhaApos(QFileInfo(Config::CaminhoBanco()).size() / 2);
  Relogio::Fixa(QDateTime(QDate(2026, 12, 9), QTime(18, 0, 0)));  // Wednesday: copy due
  caixas->Limpa();
  EXPECT_THROW(ModSaida::Sair(ModSaida::Via::mnuSair1), FimDoPrograma);
  ArquivoSeguro::DefineEscritor(nullptr);

  EXPECT_EQ(caixas->Textos(), QStringList({"Deseja fechar o programa ?", "Falha na cópia!!!"}));
  EXPECT_EQ(caixas->Mostradas().back().icone, Icone::Critico);
  EXPECT_EQ(Le(backup), anterior);
  EXPECT_EQ(ContaNoArquivo(backup, "Movto"), 500);
  EXPECT_EQ(MovtoNoBanco(), 800);
  EXPECT_EQ(Arquivos(Config::PastaArquivos()), QStringList({"Estacao.db"}));
  EXPECT_TRUE(Le(Config::CaminhoLogErros()).contains("Falha ao gravar"));
}

TEST_F(ArquivoBanco, CompactionStoppedHalfwayLeavesTheDatabaseWhole) {
  DadosSaida::InsereMovto(Conexao, 2000);
  Conexao.Execute("Delete From Movto Where NTicket >= 1000");
  // The file as the compaction finds it: FechaBanco folds the log into it (a
  // reconnect keeps the connection and leaves the log as it is).
  ConectaADO::FechaBanco();
  ConectaADO::ConectaBanco();
  const QByteArray original = Le(Config::CaminhoBanco());

  DiscoFalhaApos(original.size() / 2);
  EXPECT_FALSE(ModArquivoBanco::CompactaBanco());
  ArquivoSeguro::DefineEscritor(nullptr);

  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto,
            "Houve um erro inesperado ao compactar o " + QDir::toNativeSeparators(Config::CaminhoBanco()) + " .");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Compactação");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  // The connection was open and is open again, on the untouched file.
  EXPECT_TRUE(Conexao.Aberta());
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 1000);
  ConectaADO::FechaBanco();
  EXPECT_EQ(Le(Config::CaminhoBanco()), original);
  EXPECT_FALSE(QFileInfo::exists(ModArquivoBanco::CaminhoCompactacao()));
  EXPECT_TRUE(QString::fromLatin1(Le(Config::CaminhoLogErros())).contains("Compactação do banco de dados"));
}

TEST_F(ArquivoBanco, CompactionShrinksTheFileKeepsEveryRowAndTheKey) {
  DadosSaida::InsereMovto(Conexao, 3000);
  Conexao.Execute("Delete From Movto Where NTicket >= 100");
  std::map<QString, qint64> antes;
  for (const QString& t : Esquema::Tabelas()) antes[t] = Conexao.Valor("Select Count(*) From " + t).toLongLong();
  ConectaADO::FechaBanco();
  const qint64 tamanho = QFileInfo(Config::CaminhoBanco()).size();
  // A temporary file left by an interrupted compaction, with a stray log.
  DadosSaida::Grava(ModArquivoBanco::CaminhoCompactacao(), "resto");
  DadosSaida::Grava(ModArquivoBanco::CaminhoCompactacao() + "-wal", QByteArray(4096, 'x'));

  EXPECT_TRUE(ModArquivoBanco::CompactaBanco());
  EXPECT_EQ(caixas->Textos(), QStringList({"Compactação do Banco de Dados " +
                                           QDir::toNativeSeparators(Config::CaminhoBanco()) +
                                           " executada com sucesso."}));
  EXPECT_FALSE(Conexao.Aberta());  // it was closed and stays closed
  EXPECT_LT(QFileInfo(Config::CaminhoBanco()).size(), tamanho);
  EXPECT_EQ(Arquivos(QFileInfo(Config::CaminhoBanco()).absolutePath()), QStringList({"Estacao.db"}));
  ConectaADO::ConectaBanco();
  for (const QString& t : Esquema::Tabelas())
    EXPECT_EQ(Conexao.Valor("Select Count(*) From " + t).toLongLong(), antes[t]) << t.toStdString();
}

TEST_F(ArquivoBanco, BackupHoldsRowsStillInTheWriteAheadLog) {
  // Another connection keeps the log from being folded in when ours closes.
  ConexaoBD outra;
  outra.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
  DadosSaida::InsereMovto(outra, 250);
  ConectaADO::FechaBanco();
  ASSERT_GT(QFileInfo(Config::CaminhoBanco() + "-wal").size(), 0);

  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(ContaNoArquivo(ModArquivoBanco::CaminhoBackup(), "Movto"), 250);
}

TEST_F(ArquivoBanco, RestoreBringsTheBackupRowsBackAndKeepsASafetyCopy) {
  DadosSaida::InsereMovto(Conexao, 40);
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 60, 40);
  rsMovto.Open("Select * From Movto Where NTicket = ?", Conexao, {70});

  caixas->Responde(Resposta::Sim);
  ModArquivoBanco::RecuperarBackup();

  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  const CaixaMostrada& pergunta = caixas->Mostradas()[0];
  EXPECT_EQ(pergunta.texto,
            "Atenção ! Essa ação vai voltar os dados do dia anterior\r\nos dados de hoje serão perdidos, deseja continuar ?");
  EXPECT_EQ(pergunta.titulo, "Atenção !");
  EXPECT_EQ(pergunta.icone, Icone::Pergunta);
  EXPECT_EQ(pergunta.botoes, Botoes::SimNao);
  EXPECT_EQ(pergunta.botaoPadrao, BotaoPadrao::Segundo);  // No
  EXPECT_EQ(caixas->Mostradas()[1].texto, "Backup recuperado com sucesso.\r\nOs dados anteriores foram guardados em " +
                                              QDir::toNativeSeparators(ModArquivoBanco::CaminhoSeguranca()) + " .");
  EXPECT_EQ(caixas->Mostradas()[1].icone, Icone::Informacao);

  // The program goes on, reconnected to the restored file.
  ASSERT_TRUE(Conexao.Aberta());
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 40);
  EXPECT_EQ(rsMovto.RecordCount(), 40);
  EXPECT_EQ(ContaNoArquivo(ModArquivoBanco::CaminhoSeguranca(), "Movto"), 100);
  EXPECT_EQ(Arquivos(QFileInfo(Config::CaminhoBanco()).absolutePath()),
            QStringList({"Estacao.db", "Estacao.db-shm", "Estacao.db-wal", "Estacao_anterior.db"}));
}

TEST_F(ArquivoBanco, RestoreAnsweredNoChangesNothing) {
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 10);
  caixas->Responde(Resposta::Nao);
  ModArquivoBanco::RecuperarBackup();
  EXPECT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 10);
  EXPECT_FALSE(QFileInfo::exists(ModArquivoBanco::CaminhoSeguranca()));
}

TEST_F(ArquivoBanco, RestoreRefusesAMissingDamagedOrWronglyKeyedBackup) {
  struct Caso {
    const char* nome;
    std::function<void(const QString& backup)> prepara;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"ausente", [](const QString&) {}, "Não foi encontrado o arquivo de backup "},
      {"truncado",
       [](const QString& b) {
         const QByteArray d = Le(b);
         DadosSaida::Grava(b, d.left(d.size() / 2));
       },
       " está danificado ou não abre com a senha do banco de dados."},
      {"lixo", [](const QString& b) { DadosSaida::Grava(b, QByteArray(64 * 1024, '\x5a')); },
       " está danificado ou não abre com a senha do banco de dados."},
      {"outra senha",
       [](const QString& b) {
         ArquivoSeguro::RemoveComCompanheiros(b);
         ConexaoBD c;
         c.Cria(b, "999999");
         Esquema::Cria(c);
       },
       " está danificado ou não abre com a senha do banco de dados."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString backup = ModArquivoBanco::CaminhoBackup();
    ArquivoSeguro::RemoveComCompanheiros(backup);
    QDir().mkpath(Config::PastaArquivos());
    if (QString(c.nome) != "ausente") {
      DadosSaida::InsereMovto(Conexao, 50);
      ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
      Conexao.Execute("Delete From Movto");
      c.prepara(backup);
    }
    DadosSaida::InsereMovto(Conexao, 7);
    ConectaADO::FechaBanco();
    const QByteArray antes = Le(Config::CaminhoBanco());
    ConectaADO::ConectaBanco();

    caixas->Limpa();
    caixas->Responde(Resposta::Sim);
    ModArquivoBanco::RecuperarBackup();

    ASSERT_EQ(caixas->Mostradas().size(), 2u);
    const CaixaMostrada& m = caixas->Mostradas()[1];
    EXPECT_TRUE(m.texto.contains(c.mensagem)) << m.texto.toStdString();
    EXPECT_TRUE(m.texto.endsWith("\r\nNada foi alterado.")) << m.texto.toStdString();
    EXPECT_EQ(m.icone, Icone::Critico);
    EXPECT_TRUE(Conexao.Aberta());
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 7);
    ConectaADO::FechaBanco();
    EXPECT_EQ(Le(Config::CaminhoBanco()), antes);
    EXPECT_FALSE(QFileInfo::exists(ModArquivoBanco::CaminhoSeguranca()));
    EXPECT_EQ(Arquivos(QFileInfo(Config::CaminhoBanco()).absolutePath()), QStringList({"Estacao.db"}));
    ConectaADO::ConectaBanco();
    Conexao.Execute("Delete From Movto");
  }
}

TEST_F(ArquivoBanco, RestoreNeedsLevelTotalAtTheMomentItRuns) {
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 5);
  Conexao.Execute("Update Acesso Set TipoAcesso = ? Where Usuario = ?", {"PARCIAL", "ADMIN"});
  caixas->Responde(Resposta::Sim);
  ModArquivoBanco::RecuperarBackup();
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Somente um usuário com nível de acesso TOTAL pode recuperar o backup.");
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 5);
}

// Windows open beside the main window would go on with rows read from the
// file the restore replaces: the restore names them, asks to close them and
// changes nothing, before its question. The rights come first: an operator
// without them is told only that. A refusal is no error: nothing is logged.
// With the windows closed, the restore runs.
TEST_F(ArquivoBanco, RestoreRefusedWhileOtherWindowsAreOpen) {
  DadosSaida::InsereMovto(Conexao, 40);
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 60, 40);
  const QString bd = QFileInfo(Config::CaminhoBanco()).absolutePath();
  const QStringList arquivos = Arquivos(bd);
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
    EXPECT_EQ(Arquivos(bd), arquivos);
  }

  Conexao.Execute("Update Acesso Set TipoAcesso = ? Where Usuario = ?", {"PARCIAL", "ADMIN"});
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  ModArquivoBanco::RecuperarBackup();
  EXPECT_EQ(caixas->Textos(), QStringList({"Somente um usuário com nível de acesso TOTAL pode recuperar o backup."}));
  Conexao.Execute("Update Acesso Set TipoAcesso = ? Where Usuario = ?", {"TOTAL", "ADMIN"});

  janelas.clear();
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  ModArquivoBanco::RecuperarBackup();
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_TRUE(caixas->Mostradas()[1].texto.startsWith("Backup recuperado com sucesso."));
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 40);
}

TEST_F(ArquivoBanco, RestoreErrorIsShownAndNotLogged) {
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 5);
  // The operator record cannot be read: the level check fails.
  Conexao.Execute("Alter Table Operador Rename To OperadorAntigo");
  caixas->Responde(Resposta::Sim);
  ModArquivoBanco::RecuperarBackup();
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique rotina Recuperar Backup");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_FALSE(QFileInfo::exists(Config::CaminhoLogErros()));
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 5);
}

TEST_F(ArquivoBanco, RestoreStoppedWhileCopyingChangesNothing) {
  DadosSaida::InsereMovto(Conexao, 30);
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 5, 30);
  DiscoFalhaApos(QFileInfo(ModArquivoBanco::CaminhoBackup()).size() / 3);
  caixas->Responde(Resposta::Sim);
  ModArquivoBanco::RecuperarBackup();
  ArquivoSeguro::DefineEscritor(nullptr);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_TRUE(caixas->Mostradas()[1].texto.endsWith("\r\nNada foi alterado."));
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 35);
}
}  // namespace
