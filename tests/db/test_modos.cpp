// Files that hold data are for the program's user alone: 0600 for the
// database and the files beside it, the backup, the copies of a restore and
// of the compaction and the error log; 0700 for their folders.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "CriaBancoDados.h"
#include "DadosSaida.h"
#include "Fixture.h"
#include "GravaErros.h"
#include "ModArquivoBanco.h"

namespace {
int ModoDe(const QString& caminho) {
  struct stat st {};
  if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 0777);
}

class Modos : public TesteBanco {
 protected:
  void SetUp() override {
    mascara_ = ::umask(022);  // as on a usual machine: new files 0644
    TesteBanco::SetUp();
  }
  void TearDown() override {
    TesteBanco::TearDown();
    ::umask(mascara_);
  }
  QString Bd() const { return QFileInfo(Config::CaminhoBanco()).absolutePath(); }
  mode_t mascara_ = 0;
};

TEST_F(Modos, ANewDatabaseAndItsFolderAreTheUsersAlone) {
  ConectaADO::FechaBanco();
  QTemporaryDir dir;
  ASSERT_TRUE(CriaBancoDados::Cria(dir.path(), "ADMIN", "S"));
  const QString banco = QDir(dir.path()).filePath("BD/Estacao.db");
  EXPECT_EQ(ModoDe(banco), 0600);
  EXPECT_EQ(ModoDe(QDir(dir.path()).filePath("BD")), 0700);
  // The files the engine makes beside it while it is open.
  ConexaoBD c;
  c.Abre(banco, Config::SenhaBanco());
  c.Execute("Update Contador Set UltimoTicket = 5");
  for (const char* s : {"-wal", "-shm"}) {
    ASSERT_TRUE(QFile::exists(banco + s)) << s;
    EXPECT_EQ(ModoDe(banco + s), 0600) << s;
  }
  c.Fecha();
}

TEST_F(Modos, AnExistingDatabaseIsTightenedWhenTheProgramOpensIt) {
  ConectaADO::FechaBanco();
  // Left open to everyone by an older copy of the program.
  ::chmod(QFile::encodeName(Bd()).constData(), 0755);
  ::chmod(QFile::encodeName(Config::CaminhoBanco()).constData(), 0644);
  QFile wal(Config::CaminhoBanco() + "-wal");
  ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
  wal.close();
  ::chmod(QFile::encodeName(wal.fileName()).constData(), 0644);
  ConectaADO::ConectaBanco();
  EXPECT_EQ(ModoDe(Config::CaminhoBanco()), 0600);
  EXPECT_EQ(ModoDe(Config::CaminhoBanco() + "-wal"), 0600);
  EXPECT_EQ(ModoDe(Bd()), 0700);
}

TEST_F(Modos, BackupRestoreAndCompactionCopiesAreTheUsersAlone) {
  DadosSaida::InsereMovto(Conexao, 5);
  ASSERT_FALSE(QFileInfo::exists(Config::PastaArquivos()));
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  EXPECT_EQ(ModoDe(Config::PastaArquivos()), 0700);
  EXPECT_EQ(ModoDe(ModArquivoBanco::CaminhoBackup()), 0600);

  const auto r = ModArquivoBanco::SubstituiBanco(ModArquivoBanco::CaminhoBackup(), "teste");
  ASSERT_EQ(r.estado, ModArquivoBanco::Substituicao::Feita);
  ASSERT_TRUE(QFile::exists(r.seguranca));
  EXPECT_EQ(ModoDe(r.seguranca), 0600);
  EXPECT_EQ(ModoDe(Config::CaminhoBanco()), 0600);

  ASSERT_TRUE(ModArquivoBanco::CompactaBanco());
  EXPECT_EQ(ModoDe(Config::CaminhoBanco()), 0600);
}

TEST_F(Modos, TheErrorLogIsTheUsersAlone) {
  try {
    throw std::runtime_error("teste");
  } catch (...) {
    GravaErros::TrataErro("teste");
  }
  ASSERT_TRUE(QFile::exists(Config::CaminhoLogErros()));
  EXPECT_EQ(ModoDe(Config::CaminhoLogErros()), 0600);
}
}  // namespace
