// Copies of the database file: the backup copy and the compaction stopped by a
// failing disk, the write-ahead log folded in before copying, and another
// database file put in place of the live one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <unistd.h>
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
  // Runs a statement on the database file at caminho, as another build or a
  // hand with a database tool would change it.
  static void AlteraArquivo(const QString& caminho, const QString& sql) {
    ConexaoBD c;
    c.Abre(caminho, Config::SenhaBanco());
    c.Execute(sql);
    c.Fecha();
  }
};

// The database's own files, however a path names them, and files that are
// only like them.
TEST_F(ArquivoBanco, TheDatabasesOwnFilesAreKnownHoweverTheyAreNamed) {
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  const auto feita = ModArquivoBanco::SubstituiBanco(ModArquivoBanco::CaminhoBackup(), "teste");
  ASSERT_EQ(feita.estado, ModArquivoBanco::Substituicao::Feita);
  const QString bd = QFileInfo(Config::CaminhoBanco()).absolutePath();
  const QString arq = Config::PastaArquivos();
  const QString atalho = QDir(Pasta()).filePath("atalho");
  ASSERT_TRUE(QFile::link(bd, atalho));
  const QString dura = QDir(Pasta()).filePath("dura.db");
  ASSERT_EQ(::link(QFile::encodeName(ModArquivoBanco::CaminhoBackup()).constData(), QFile::encodeName(dura).constData()),
            0);
  // A link to a file not there yet writes that file.
  const QString pendente = QDir(Pasta()).filePath("pendente");
  ASSERT_TRUE(QFile::link(QDir(bd).filePath("Estacao.db-journal"), pendente));

  const std::pair<QString, bool> casos[] = {
      {Config::CaminhoBanco(), true},
      {bd + "/../BD/./Estacao.db", true},
      {atalho + "/Estacao.db", true},
      {bd + "/Estacao.db-wal", true},
      {bd + "/Estacao.db-shm", true},
      {bd + "/Estacao.db-journal", true},
      {bd + "/.Estacao.db.parcial", true},
      {bd + "/.Estacao.db.parcial-wal", true},
      {ModArquivoBanco::CaminhoBackup(), true},
      {ModArquivoBanco::CaminhoBackup() + "-wal", true},
      {arq + "/.Estacao.db.parcial", true},
      {feita.seguranca, true},
      {atalho + "/" + QFileInfo(feita.seguranca).fileName(), true},
      {bd + "/Estacao_anterior_2030-01-01_00-00-00.db", true},  // a name not taken yet
      {bd + "/Estacao_anterior_2030-01-01_00-00-00.db-shm", true},
      {ModArquivoBanco::CaminhoCompactacao(), true},
      {ModArquivoBanco::CaminhoCompactacao() + "-journal", true},
      {dura, true},
      {pendente, true},
      {bd + "/Relatorio.pdf", false},
      {bd + "/Estacao.db.pdf", false},
      {arq + "/Estacao.pdf", false},
      {arq + "/Estacao_anterior_2030-01-01_00-00-00.db", false},
      {QDir(Pasta()).filePath("Estacao.db"), false},
      {QDir(Pasta()).filePath("nao/existe/Estacao.db"), false},
      {"", false},
  };
  for (const auto& [caminho, doBanco] : casos)
    EXPECT_EQ(ModArquivoBanco::ArquivoDoBanco(caminho), doBanco) << caminho.toStdString();
}

// With the reports-and-backup folder set to the database's folder the backup
// would be the live file itself: leaving's copy fails and says so, and a
// restore of it is refused, each with the database as it was, the rows still
// in its write-ahead log included.
TEST_F(ArquivoBanco, TheLiveFileIsNeitherItsOwnBackupNorPutInPlaceOfItself) {
  ASSERT_TRUE(Config::DefinePastaArquivos(QFileInfo(Config::CaminhoBanco()).absolutePath()));
  ASSERT_EQ(ModArquivoBanco::CaminhoBackup(), Config::CaminhoBanco());
  DadosSaida::InsereMovto(Conexao, 12);

  EXPECT_EQ(ModArquivoBanco::SubstituiBanco(ModArquivoBanco::CaminhoBackup(), "Recuperar Backup").estado,
            ModArquivoBanco::Substituicao::OrigemEhOBanco);
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 12);
  EXPECT_TRUE(ModArquivoBanco::CopiasSeguranca().isEmpty());

  EXPECT_FALSE(ModArquivoBanco::FazBackupDiario());
  EXPECT_EQ(caixas->Textos(), QStringList({"Falha na cópia!!!"}));
  EXPECT_TRUE(QString::fromLatin1(Le(Config::CaminhoLogErros())).contains("seria o próprio banco de dados"));
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 12);
  EXPECT_EQ(Arquivos(QFileInfo(Config::CaminhoBanco()).absolutePath()),
            QStringList({"Estacao.db", "Estacao.db-shm", "Estacao.db-wal"}));
}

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

// The data in use goes to a copy of its own, named by the moment, and every
// replacement makes a new one: a second replacement in the same second takes
// the next free name and leaves the first copy as it was.
TEST_F(ArquivoBanco, ReplacementBringsTheRowsBackAndKeepsTheReplacedDataInACopyOfItsOwn) {
  DadosSaida::InsereMovto(Conexao, 40);
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 60, 40);
  rsMovto.Open("Select * From Movto Where NTicket = ?", Conexao, {70});
  const QString bd = QFileInfo(Config::CaminhoBanco()).absolutePath();

  std::vector<std::pair<qint64, qint64>> blocos;
  const auto primeira = ModArquivoBanco::SubstituiBanco(ModArquivoBanco::CaminhoBackup(), "teste",
                                                         [&](qint64 c, qint64 t) { blocos.emplace_back(c, t); });
  ASSERT_EQ(primeira.estado, ModArquivoBanco::Substituicao::Feita);
  EXPECT_EQ(primeira.seguranca, QDir(bd).filePath("Estacao_anterior_2026-12-14_10-00-00.db"));
  // Shown block by block, in blocks of 1024 bytes, up to the whole file.
  ASSERT_FALSE(blocos.empty());
  EXPECT_EQ(blocos.front().first, 1024);
  EXPECT_EQ(blocos.back().first, QFileInfo(ModArquivoBanco::CaminhoBackup()).size());
  // The program goes on, reconnected to the file put in place.
  ASSERT_TRUE(Conexao.Aberta());
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 40);
  EXPECT_EQ(rsMovto.RecordCount(), 40);
  EXPECT_EQ(ContaNoArquivo(primeira.seguranca, "Movto"), 100);

  DadosSaida::InsereMovto(Conexao, 7, 100);
  const auto segunda = ModArquivoBanco::SubstituiBanco(ModArquivoBanco::CaminhoBackup(), "teste");
  ASSERT_EQ(segunda.estado, ModArquivoBanco::Substituicao::Feita);
  EXPECT_EQ(segunda.seguranca, QDir(bd).filePath("Estacao_anterior_2026-12-14_10-00-00_2.db"));
  EXPECT_EQ(ContaNoArquivo(segunda.seguranca, "Movto"), 47);
  EXPECT_EQ(ContaNoArquivo(primeira.seguranca, "Movto"), 100) << "the first copy is kept as it was";
  EXPECT_EQ(ModArquivoBanco::CopiasSeguranca(),
            QStringList({"Estacao_anterior_2026-12-14_10-00-00.db", "Estacao_anterior_2026-12-14_10-00-00_2.db"}));
  EXPECT_EQ(Arquivos(bd), QStringList({"Estacao.db", "Estacao.db-shm", "Estacao.db-wal",
                                       "Estacao_anterior_2026-12-14_10-00-00.db",
                                       "Estacao_anterior_2026-12-14_10-00-00_2.db"}));
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));
}

// A file that is missing, damaged, wrongly keyed or of another program is
// refused before anything is replaced: the database file is as it was, no
// copy is made and the connection is open again.
TEST_F(ArquivoBanco, ReplacementRefusesAMissingDamagedOrWronglyKeyedFile) {
  struct Caso {
    const char* nome;
    std::function<void(const QString& origem)> prepara;
    ModArquivoBanco::Substituicao estado;
  };
  using S = ModArquivoBanco::Substituicao;
  const Caso casos[] = {
      {"ausente", [](const QString&) {}, S::SemOrigem},
      {"truncado",
       [](const QString& b) {
         const QByteArray d = Le(b);
         DadosSaida::Grava(b, d.left(d.size() / 2));
       },
       S::OrigemInvalida},
      {"lixo", [](const QString& b) { DadosSaida::Grava(b, QByteArray(64 * 1024, '\x5a')); }, S::OrigemInvalida},
      {"outra senha",
       DadosSaida::CriaBancoDeOutraSenha,
       S::OrigemInvalida},
      {"outro programa",
       [](const QString& b) {
         ArquivoSeguro::RemoveComCompanheiros(b);
         ConexaoBD c;
         c.Cria(b, Config::SenhaBanco());
         c.Execute("Create Table Outra (Codigo INTEGER)");
       },
       S::OutrasTabelas},
      // Every table there, but not every column as the program has it: the
      // login could not read the operator, a booking could not write.
      {"coluna com outro nome",
       [](const QString& b) {
         AlteraArquivo(b, "Drop Table Operador");
         AlteraArquivo(b, "Create Table Operador (Nome VARCHAR(15), DataAcesso DATETIME, Campo2, TipoAcesso VARCHAR(7))");
         AlteraArquivo(b, "Insert Into Operador (Nome, TipoAcesso) Values ('ADMIN', 'TOTAL')");
       },
       S::OutrasTabelas},
      {"coluna a mais", [](const QString& b) { AlteraArquivo(b, "Alter Table Caixa Add Column Extra INTEGER"); },
       S::OutrasTabelas},
      {"tipo trocado",
       [](const QString& b) {
         AlteraArquivo(b, "Drop Table Vagas");
         AlteraArquivo(b, "Create Table Vagas (Vaga INTEGER, Status TEXT)");
       },
       S::OutrasTabelas},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString origem = QDir(Pasta()).filePath("origem.db");
    ArquivoSeguro::RemoveComCompanheiros(origem);
    if (QString(c.nome) != "ausente") {
      DadosSaida::InsereMovto(Conexao, 50);
      ConectaADO::FechaBanco();
      ASSERT_TRUE(ArquivoSeguro::Copia(Config::CaminhoBanco(), origem));
      ConectaADO::ConectaBanco();
      Conexao.Execute("Delete From Movto");
      c.prepara(origem);
    }
    DadosSaida::InsereMovto(Conexao, 7);
    ConectaADO::FechaBanco();
    const QByteArray antes = Le(Config::CaminhoBanco());
    ConectaADO::ConectaBanco();

    EXPECT_EQ(ModArquivoBanco::SubstituiBanco(origem, "teste").estado, c.estado);
    EXPECT_TRUE(Conexao.Aberta());
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 7);
    ConectaADO::FechaBanco();
    EXPECT_EQ(Le(Config::CaminhoBanco()), antes);
    EXPECT_EQ(Arquivos(QFileInfo(Config::CaminhoBanco()).absolutePath()), QStringList({"Estacao.db"}));
    ConectaADO::ConectaBanco();
    Conexao.Execute("Delete From Movto");
  }
}

TEST_F(ArquivoBanco, ReplacementStoppedWhileCopyingChangesNothing) {
  DadosSaida::InsereMovto(Conexao, 30);
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  DadosSaida::InsereMovto(Conexao, 5, 30);
  DiscoFalhaApos(QFileInfo(ModArquivoBanco::CaminhoBackup()).size() / 3);
  EXPECT_EQ(ModArquivoBanco::SubstituiBanco(ModArquivoBanco::CaminhoBackup(), "Recuperar Backup").estado,
            ModArquivoBanco::Substituicao::FalhaLeitura);
  ArquivoSeguro::DefineEscritor(nullptr);
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto").toInt(), 35);
  EXPECT_TRUE(ModArquivoBanco::CopiasSeguranca().isEmpty());
  EXPECT_TRUE(QString::fromLatin1(Le(Config::CaminhoLogErros())).contains("Recuperar Backup"));
}
}  // namespace
