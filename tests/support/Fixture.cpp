#include "Fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "ConectaADO.h"
#include "Config.h"
#include "CriaBancoDados.h"
#include "CriptoSenha.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModRestauro.h"
#include "Relogio.h"
#include "Caixas.h"
#include "frmAbreCaixa.h"
#include "frmSenha.h"

namespace {
// One database made per test process and copied for each test.
QString Modelo() {
  ConexaoBD::DefineDerivacaoRapida(true);
  static QTemporaryDir dir;
  static bool feito = false;
  if (!feito) {
    Config::DefinePastaPrograma(dir.path());
    QString erro;
    if (!CriaBancoDados::Cria(dir.path(), TesteBanco::kUsuario, TesteBanco::kSenha, &erro))
      throw std::runtime_error(erro.toStdString());
    feito = true;
  }
  return QDir(dir.path()).filePath("BD/Estacao.db");
}
}  // namespace

void FechaJanelas() {
  // Deleted rather than closed: closing the main window is a way out of the
  // program, with its own question. Only windows without a parent: the others
  // (a combo box's popup, a dialog made over a window) belong to a widget that
  // deletes them itself, and deleting them first left their owner reading
  // freed memory when it went.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->parentWidget()) w->deleteLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void TesteBanco::SetUp() {
  CriptoSenha::DefineCustoMinimo(true);
  DefinePausas(false);
  Relogio::Fixa(MomentoInicial());
  const QString modelo = Modelo();
  pasta_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(pasta_->isValid());
  Config::DefinePastaPrograma(pasta_->path());
  Config::DefinePastaArquivos(QDir(pasta_->path()).filePath("ArqCantiluz"));
  Config::DefineDispositivoImpressora(QDir(pasta_->path()).filePath("impressora.txt"));
  QDir().mkpath(QDir(pasta_->path()).filePath("BD"));
  ASSERT_TRUE(QFile::copy(modelo, Config::CaminhoBanco()));
  QFile::setPermissions(Config::CaminhoBanco(), QFile::ReadOwner | QFile::WriteOwner);
  caixas = std::make_unique<RoteiroCaixas>();
  dentroDeGrupo.clear();
  DefineObservadorCaixas([this](const CaixaMostrada& c) {
    if (Conexao.EmTransacao()) dentroDeGrupo << QStringLiteral("caixa \"%1\"").arg(c.texto);
  });
  DefineGanchoPausa([this](int ms) {
    if (Conexao.EmTransacao()) dentroDeGrupo << QStringLiteral("pausa de %1 ms").arg(ms);
  });
  DefineEncerramento([](int c) { throw FimDoPrograma(c); });
  Janelas::DefineGanchoModal(nullptr);
  Janelas::DefineAreaMdi(nullptr);
  Janelas::RegistraBarraStatus(nullptr);
  for (int n = 1; n <= 4; ++n) Janelas::DefinePainel(n, {});
  ModGloboVar::Reinicia();
  ModGloboVar::OperadorAtual = kUsuario;
  ConectaADO::ConectaBanco();
}

void TesteBanco::TearDown() {
  DefineObservadorCaixas(nullptr);
  DefineGanchoPausa(nullptr);
  EXPECT_TRUE(dentroDeGrupo.isEmpty()) << "dentro de um grupo de gravações: "
                                       << dentroDeGrupo.join(QStringLiteral("; ")).toStdString();
  FechaJanelas();
  Janelas::DefineGanchoModal(nullptr);
  ConectaADO::FechaBanco();
  caixas.reset();
  DefineEncerramento(nullptr);
  Relogio::Libera();
}

void TesteBanco::AtendeReinicio(Reinicio& r) {
  Janelas::DefineGanchoModal([&r](QWidget* w) {
    r.vistas << QString::fromLatin1(w->metaObject()->className());
    if (auto* login = qobject_cast<frmSenha*>(w)) {
      r.ultimoOperador = login->LblMens->text();
      QTest::keyClicks(login->TX[0], r.usuario);
      QTest::keyClicks(login->TX[1], r.senha);
      QTest::mouseClick(login->BT, Qt::LeftButton);
    } else if (auto* abertura = qobject_cast<frmAbreCaixa*>(w)) {
      r.operadorNaAbertura = abertura->txtOperador->text();
      // The float box opens with "0,0" selected: what is typed replaces it.
      QTest::keyClicks(abertura->txtTroco, r.fundo);
      QTest::mouseClick(abertura->cmdConfirma, Qt::LeftButton);
    }
  });
}

void TesteBanco::RestauroRecusado(const QString& mensagem) {
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  ModRestauro::RecuperarBackup();
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join(" | ").toStdString();
  EXPECT_EQ(caixas->Mostradas()[0].texto.toStdString(), mensagem.toStdString());
  EXPECT_EQ(caixas->Mostradas()[0].titulo.toStdString(), "Recuperar Backup");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Exclamacao);
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros())) << "a refusal is no error";
  caixas->Limpa();
}

void TesteBanco::RestauraBackup() {
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  const Janelas::GanchoModal antes = Janelas::GanchoModalAtual();
  Reinicio r;
  AtendeReinicio(r);
  const QPointer<QWidget> ativa(QApplication::activeWindow());
  ModRestauro::RecuperarBackup();
  // The login and the cash opening, shown here without their own event loop,
  // have gone: the keyboard is back in the window that had it, as after
  // their loops.
  QApplication::processEvents();
  if (ativa && ativa->isVisible()) QApplication::setActiveWindow(ativa);
  Janelas::DefineGanchoModal(antes);
  ASSERT_EQ(caixas->Mostradas().size(), 2u) << caixas->Textos().join(" | ").toStdString();
  EXPECT_EQ(caixas->Mostradas()[0].titulo.toStdString(), "Atenção !");
  EXPECT_TRUE(caixas->Mostradas()[1].texto.startsWith("Backup recuperado com sucesso."))
      << caixas->Mostradas()[1].texto.toStdString();
  EXPECT_EQ(r.vistas, QStringList({"frmSenha", "frmAbreCaixa"}));
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));
  caixas->Limpa();
}
