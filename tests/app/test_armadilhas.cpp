// No error leaves an event handler: whatever a handler's work throws (here a
// plain error raised while a box is up) is logged and told by its trap, and
// the program goes on.
#include <QAction>
#include <QFile>
#include <QPointer>
#include <stdexcept>

#include "AcessoTeste.h"
#include "Config.h"
#include "frmPrincipal.h"
#include "frmTrocaUsuario.h"

namespace {
class Armadilhas : public TesteAcesso {
 protected:
  // The first box shown throws a plain error (no database error) inside the
  // handler that asked for it; the boxes after it are answered as usual.
  void PrimeiraCaixaFalha() {
    caixas->aoMostrar = [this](const CaixaMostrada&) -> std::optional<QString> {
      if (falhou_) return std::nullopt;
      falhou_ = true;
      throw std::runtime_error("falha simulada");
    };
  }
  QString Log() {
    QFile f(Config::CaminhoLogErros());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
  }
  // The trap's record and its box, the last box shown.
  void Tratado(const QString& origem, const QString& texto) {
    EXPECT_TRUE(Log().contains(QStringLiteral("Descrição      : falha simulada\r\n"))) << S(Log());
    EXPECT_TRUE(Log().contains(QStringLiteral("Origem         : ") + origem + "\r\n")) << S(Log());
    ASSERT_GE(caixas->Mostradas().size(), 2u);
    EXPECT_EQ(S(caixas->Mostradas().back().texto), S(texto));
  }
  bool falhou_ = false;
};

TEST_F(Armadilhas, ClosingTheMainWindowUnderItsTrap) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  Ativa(p);
  PrimeiraCaixaFalha();
  EXPECT_NO_THROW(p->close());
  Tratado("Fechamento da tela Principal", QStringLiteral("Não foi possível fechar o programa, verifique o banco de dados."));
  EXPECT_TRUE(p->isVisible());  // nothing was left: the program goes on
  EXPECT_TRUE(Conexao.Aberta());
}

TEST_F(Armadilhas, AMenuCommandUnderItsTrapWhateverItThrows) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  Ativa(p);
  PrimeiraCaixaFalha();
  QAction* item = Janelas::Item("mnuConvenioPorEmpresa");
  ASSERT_NE(item, nullptr);
  EXPECT_NO_THROW(item->trigger());
  Tratado("Comando mnuConvenioPorEmpresa da tela Principal",
          QStringLiteral("Não foi possível executar o comando, verifique o banco de dados."));
}

TEST_F(Armadilhas, TheOperatorChangeButtonUnderItsTrapWhateverItThrows) {
  QPointer<frmTrocaUsuario> w = JanelaUnica<frmTrocaUsuario>::Obtem();
  Ativa(w);
  Digita(w->TX[0], "admin");  // the operator logged in: the refusal's box comes up
  Digita(w->TX[1], "senha1");
  PrimeiraCaixaFalha();
  EXPECT_NO_THROW(QTest::mouseClick(w->BT, Qt::LeftButton));
  Tratado("Botão confirma em TrocaUsuario", "Verifique confirma em TrocaUsuario");
  EXPECT_EQ(S(Conexao.Valor("Select Operador From Operador")), "ADMIN");
}
}  // namespace
