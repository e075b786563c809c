// Shared routines: the error log, passwords, the file copy, the settings.
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "Banco.h"
#include "Config.h"
#include "CriptoSenha.h"
#include "Fixture.h"
#include "GravaErros.h"
#include "ModBackup.h"
#include "Relogio.h"

namespace {
// Reads a whole file as raw bytes so the tests compare exactly what was written. A file that
// cannot be opened gives an empty array, so the comparison that follows fails instead of the test
// stopping here.
QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tests use TesteBanco's Pasta() folder and its caixas recorder of message boxes, and take on
// whatever state its SetUp prepares.
class Rotinas : public TesteBanco {};

TEST_F(Rotinas, TwoErrorRecordsAreAppendedByteForByte) {
  const QString log = QDir(Pasta()).filePath("Erros.log");
  {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antes\r\n");
  }
  ASSERT_TRUE(GravaErros::GravaLogErro(-2147217900, "Descrição com ç", "Fonte", "14/12/2026 10:00:00",
                                       "Botão confirma em Entrada", log));
  ASSERT_TRUE(GravaErros::GravaLogErro(3021, "Sem registro", "ADODB.Recordset", "14/12/2026 10:00:01",
                                       "Botão confirma em AbreCaixa", log));
  // Each record is five label lines ending in CRLF, then an empty CRLF line. The labels are padded
  // so their values start in one column. Each accented letter of the input is expected as a single
  // byte, not as a multi-byte sequence.
  const QByteArray esperado =
      "antes\r\n"
      "Erro n\xFAmero    : -2147217900\r\n"
      "Descri\xE7\xE3o      : Descri\xE7\xE3o com \xE7\r\n"
      "Fonte          : Fonte\r\n"
      "Data           : 14/12/2026 10:00:00\r\n"
      "Origem         : Bot\xE3o confirma em Entrada\r\n"
      "\r\n"
      "Erro n\xFAmero    : 3021\r\n"
      "Descri\xE7\xE3o      : Sem registro\r\n"
      "Fonte          : ADODB.Recordset\r\n"
      "Data           : 14/12/2026 10:00:01\r\n"
      "Origem         : Bot\xE3o confirma em AbreCaixa\r\n"
      "\r\n";
  EXPECT_EQ(Le(log), esperado);
}

TEST_F(Rotinas, LogThatCannotBeWrittenReportsFalse) {
  // The folders on this path do not exist, so the file cannot be opened. The routine answers false
  // rather than creating them or throwing.
  EXPECT_FALSE(GravaErros::GravaLogErro(1, "x", "y", "z", "w", QDir(Pasta()).filePath("nao/existe/Erros.log")));
}

TEST_F(Rotinas, ErrorTrapLogsTheCaughtErrorAndShowsTheBox) {
  // TrataErro is called inside the catch block, with no error passed to it. The number,
  // description and source in the log come from the exception in flight.
  try {
    throw ErroBanco(19, "constraint failed", "SQLCipher");
  } catch (...) {
    GravaErros::TrataErro("Botão confirma em Entrada", "Verifique confirma em Entrada");
  }
  // With no path given, the record goes to Config::CaminhoLogErros().
  const QByteArray log = Le(Config::CaminhoLogErros());
  EXPECT_TRUE(log.startsWith("Erro n\xFAmero    : 19\r\nDescri\xE7\xE3o      : constraint failed\r\n"));
  // No date is passed to TrataErro, so this checks the time the routine takes by itself.
  EXPECT_TRUE(log.contains("Data           : 14/12/2026 10:00:00\r\n"));
  // Exactly one box is shown. Its text is the second argument of TrataErro, with a fixed title and
  // the information icon.
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique confirma em Entrada");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
}

TEST_F(Rotinas, SelecionaTextoSelectsTheWholeText) {
  QLineEdit e;
  e.setText("ABC1234");
  // The cursor is placed mid-text first, so the check shows the selection covers the whole text
  // and not just from the cursor on.
  e.setCursorPosition(3);
  GravaErros::SelecionaTexto(&e);
  EXPECT_EQ(e.selectedText(), "ABC1234");
  EXPECT_EQ(e.selectionStart(), 0);
}

TEST_F(Rotinas, PasswordsAreStoredAsSaltedHashesAndVerified) {
  const QString a = CriptoSenha::CriptografaSenha("SEGREDO123456789");
  const QString b = CriptoSenha::CriptografaSenha("SEGREDO123456789");
  EXPECT_TRUE(a.startsWith("$argon2id$"));
  // The two hashes of the same password differ, yet each verifies.
  EXPECT_NE(a, b);  // salted
  EXPECT_FALSE(a.contains("SEGREDO"));
  EXPECT_TRUE(CriptoSenha::ConfereSenha("SEGREDO123456789", a));
  EXPECT_TRUE(CriptoSenha::ConfereSenha("SEGREDO123456789", b));
  // A password one character shorter and one with its case changed are both rejected, so the check
  // is exact and case-sensitive.
  EXPECT_FALSE(CriptoSenha::ConfereSenha("SEGREDO12345678", a));
  EXPECT_FALSE(CriptoSenha::ConfereSenha("segredo123456789", a));
  // An empty password hashes to an empty string, and an empty candidate never matches a real hash.
  // Neither case shows a box.
  EXPECT_EQ(CriptoSenha::CriptografaSenha(""), "");
  EXPECT_FALSE(CriptoSenha::ConfereSenha("", a));
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(Rotinas, PasswordCharacterBeyondOneByteIsRefusedWithTheBox) {
  // A character outside Latin-1 takes more than one byte. The hash is then refused as an empty
  // string, and one critical box is shown.
  EXPECT_EQ(CriptoSenha::CriptografaSenha(QString::fromUtf8("SENHA€")), "");
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "O número para criptografar a senha excedeu o tamanho permitido, VERIFIQUE!!!");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Valor Excedido...");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Critico);
  // Latin-1 letters fit in one byte and are accepted.
  EXPECT_FALSE(CriptoSenha::CriptografaSenha(QString::fromUtf8("AÇÃO")).isEmpty());
}

TEST_F(Rotinas, CopyToAFolderOrAFileAndReplaceOnlyWhenConfirmed) {
  const QString origem = QDir(Pasta()).filePath("origem.bin");
  {
    QFile f(origem);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The source holds 3 * 1024 * 1024 + 7 = 3,145,735 bytes, an uneven size, so any short or
    // truncated tail shows up in the byte comparison.
    f.write(QByteArray(3 * 1024 * 1024 + 7, 'x'));
  }
  const QString pasta = QDir(Pasta()).filePath("destino");
  QDir().mkpath(pasta);
  // When the destination is a folder, the file lands inside it under its own name, origem.bin.
  EXPECT_TRUE(ModBackup::CopiaBackup(origem, pasta));
  EXPECT_EQ(Le(QDir(pasta).filePath("origem.bin")), Le(origem));

  // Existing destination: declining keeps it and says the copy failed.
  const QString alvo = QDir(Pasta()).filePath("alvo.bin");
  {
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
  }
  // Responde sets the answer the recorder gives to the next question. Nao declines the overwrite.
  caixas->Responde(Resposta::Nao);
  EXPECT_FALSE(ModBackup::CopiaBackup(origem, alvo));
  EXPECT_EQ(Le(alvo), "antigo");
  // Declining counts as a failed copy and is reported with this text.
  EXPECT_EQ(caixas->Textos().last(), "Falha na cópia!!!");
  caixas->Responde(Resposta::Sim);
  EXPECT_TRUE(ModBackup::CopiaBackup(origem, alvo));
  EXPECT_EQ(Le(alvo), Le(origem));
}

TEST_F(Rotinas, FailedCopyLeavesThePreviousFileAndShowsTheError) {
  const QString alvo = QDir(Pasta()).filePath("alvo.bin");
  {
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
  }
  // The overwrite is confirmed beforehand, so the failure can only come from the missing source.
  // The old content survives, so the target is not removed before a copy succeeds.
  caixas->Responde(Resposta::Sim);
  EXPECT_FALSE(ModBackup::CopiaBackup(QDir(Pasta()).filePath("nao_existe.bin"), alvo));
  EXPECT_EQ(Le(alvo), "antigo");
  ASSERT_FALSE(caixas->Mostradas().empty());
  EXPECT_EQ(caixas->Mostradas().back().icone, Icone::Critico);
}

TEST_F(Rotinas, SettingsFileHasTheDefaultsAndOnlyTheOwnerReadsIt) {
  // This points the program folder at the test folder. The settings file is then deleted and
  // reloaded, so the defaults are written afresh there.
  Config::DefinePastaPrograma(Pasta());
  QFile::remove(Config::CaminhoIni());
  Config::Recarrega();
  EXPECT_EQ(Config::SenhaBanco(), "480257");
  EXPECT_EQ(Config::CodigoPaginaImpressora(), "CP850");
  EXPECT_EQ(Config::FormatoDataCurta(), "dd/MM/yyyy");
  // Recarrega creates the file when it is absent.
  EXPECT_TRUE(QFile::exists(Config::CaminhoIni()));
  const auto perms = QFile::permissions(Config::CaminhoIni());
  // Group and others get no read bit, since the database password setting is stored in the file,
  // as the next check shows.
  EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::ReadOther));
  EXPECT_TRUE(Le(Config::CaminhoIni()).contains("480257"));
}
}  // namespace
