// The database-creation tool and the first user it writes: answers piped in
// as from a terminal, and a name stored as the login lets one type it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Banco.h"
#include "Config.h"
#include "CriaBancoDados.h"
#include "CriptoSenha.h"

namespace {
// The users of a database made with the real key derivation (as the tool
// makes it), by name.
QStringList Usuarios(const QString& pasta) {
  ConexaoBD::DefineDerivacaoRapida(false);
  ConexaoBD c;
  c.Abre(QDir(pasta).filePath("BD/Estacao.db"), Config::SenhaBanco());
  Recordset rs;
  rs.Open("Select Usuario From Acesso Order By Usuario", c);
  QStringList l;
  for (; !rs.Eof(); rs.MoveNext()) l << rs.Fields(0).Texto();
  rs.Close();
  c.Fecha();
  ConexaoBD::DefineDerivacaoRapida(true);
  return l;
}

struct Saida {
  int codigo = -1;
  QString texto;
};

Saida RodaFerramenta(const QString& pasta, const QByteArray& respostas) {
  QProcess p;
  p.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath("CriaBanco"));
  p.setArguments({"--pasta", pasta});
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start();
  if (!p.waitForStarted(10000)) return {};
  p.write(respostas);
  p.closeWriteChannel();
  p.waitForFinished(120000);
  return {p.exitCode(), QString::fromLocal8Bit(p.readAll())};
}

TEST(CriaBanco, AnswersPipedInAreReadAsTypedAtATerminal) {
  if (!QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath("CriaBanco")))
    GTEST_SKIP() << "the tool is not built beside the tests";
  QTemporaryDir dir;
  const Saida s = RodaFerramenta(dir.path(), "d'arc\nS\nS\n");
  ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
  EXPECT_TRUE(s.texto.contains("Primeiro usuário: DARC")) << s.texto.toStdString();
  EXPECT_EQ(Usuarios(dir.path()), QStringList{"DARC"});
}

// The first user's name follows the login's keys: no apostrophe or acute
// accent, upper case, at most 15 characters.
TEST(CriaBanco, FirstUserIsStoredAsTheLoginLetsOneTypeIt) {
  ConexaoBD::DefineDerivacaoRapida(true);
  CriptoSenha::DefineCustoMinimo(true);
  const std::pair<QString, QString> casos[] = {
      {"d'Arc", "DARC"},
      {QStringLiteral("jo\u00B4ão"), QStringLiteral("JOÃO")},
      {"nome'muito'comprido'demais", "NOMEMUITOCOMPRI"},
  };
  for (const auto& [digitado, gravado] : casos) {
    QTemporaryDir dir;
    QString erro, nome;
    ASSERT_TRUE(CriaBancoDados::Cria(dir.path(), digitado, "S", &erro, &nome)) << erro.toStdString();
    EXPECT_EQ(nome.toStdString(), gravado.toStdString());
    ConexaoBD c;
    c.Abre(QDir(dir.path()).filePath("BD/Estacao.db"), Config::SenhaBanco());
    EXPECT_EQ(c.Valor("Select Group_Concat(Usuario) From Acesso").toString().toStdString(), gravado.toStdString());
    c.Fecha();
  }
  QTemporaryDir dir;
  EXPECT_FALSE(CriaBancoDados::Cria(dir.path(), "'\u00B4'", "S"));  // nothing left of the name
}

// The settings row a new database starts with fits the sizes of its columns,
// so the settings editor (which limits each box to its column's size) shows
// every text whole and can write it back unchanged.
TEST(CriaBanco, StartingSettingsTextsFitTheirColumns) {
  ConexaoBD::DefineDerivacaoRapida(true);
  CriptoSenha::DefineCustoMinimo(true);
  QTemporaryDir dir;
  QString erro;
  ASSERT_TRUE(CriaBancoDados::Cria(dir.path(), "ADMIN", "S", &erro)) << erro.toStdString();
  ConexaoBD c;
  c.Abre(QDir(dir.path()).filePath("BD/Estacao.db"), Config::SenhaBanco());
  Recordset colunas;
  colunas.Open("PRAGMA table_info(Empresa)", c);
  int textos = 0;
  for (; !colunas.Eof(); colunas.MoveNext()) {
    const QString nome = colunas.Fields("name").Texto();
    const QRegularExpressionMatch m =
        QRegularExpression("^VARCHAR\\((\\d+)\\)$").match(colunas.Fields("type").Texto().toUpper());
    if (!m.hasMatch()) continue;
    ++textos;
    const QString valor = c.Valor("Select " + nome + " From Empresa").toString();
    EXPECT_LE(valor.size(), m.captured(1).toInt()) << nome.toStdString() << ": " << valor.toStdString();
  }
  colunas.Close();
  c.Fecha();
  EXPECT_GE(textos, 6);
}
}  // namespace
