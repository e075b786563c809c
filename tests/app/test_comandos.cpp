// The commands of the main window: menu items, function keys, toolbar keys
// and the right-click popup, driven as an operator would.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "AcessoTeste.h"
#include "ConectaADO.h"
#include "ModAcesso.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "frmAviso.h"
#include "frmEntrada.h"
#include "frmSaida.h"
#include "frmMensagem.h"
#include "frmPrincipal.h"
#include "frmSenha.h"


namespace {
class Comandos : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    Conexao.Execute("Update Contador Set UltimoTicket = 50");
    ConectaADO::ConectaBanco();
    Janelas::DefineGanchoModal([this](QWidget* w) {
      modais.append(QString::fromLatin1(w->metaObject()->className()));
      if (aoModal) aoModal(w);
      if (w->isVisible()) w->close();
    });
    p = JanelaUnica<frmPrincipal>::Obtem();
    p->show();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
  }

  // A function key pressed while the main window is the active window.
  void Tecla(Qt::Key k) {
    if (p->isVisible()) {
      p->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    }
    QTest::keyClick(p, k);
    Processa();
  }
  void Botao(const QString& key) {
    QAction* a = p->BotaoToolbar(key);
    ASSERT_NE(a, nullptr) << key.toStdString();
    auto* b = qobject_cast<QToolButton*>(p->Toolbar1->widgetForAction(a));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    Processa();
  }
  void Nivel(const QString& nivel) {
    Conexao.Execute("Update Operador Set TipoAcesso = ?", {nivel});
    ConectaADO::ConectaBanco();
  }
  // A visible window of that class (inside the main window or on its own).
  static QWidget* Visivel(const QString& classe) {
    for (QWidget* w : QApplication::allWidgets())
      if (QString::fromLatin1(w->metaObject()->className()) == classe && w->isVisible()) return w;
    return nullptr;
  }
  // What an operator could see change: windows, boxes, flags.
  QString Estado() const {
    QStringList s;
    for (QWidget* w : QApplication::allWidgets())
      if (w->isVisible() && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)))
        s << QString::fromLatin1(w->metaObject()->className()) + ":" + w->windowTitle();
    s.sort();
    s << modais << caixas->Textos();
    s << QString::number(ModGloboVar::AbrirCancelaTicket) + QString::number(ModGloboVar::AbrirBaixaMens) +
             QString::number(ModGloboVar::AbrirSangria) + QString::number(ModGloboVar::OpcaoRelatorio);
    return s.join('|');
  }

  // Closes every window but the main one.
  void FechaFilhos() {
    p->AreaMdi->closeAllSubWindows();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != p && w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  frmPrincipal* p = nullptr;
  QStringList modais;
  std::function<void(QWidget*)> aoModal;
};

TEST_F(Comandos, MenuBarHoldsTheMenusInOrderWithTheirFunctionKeys) {
  QStringList titulos;
  for (QAction* a : p->menuBar()->actions()) titulos << a->text();
  EXPECT_EQ(titulos, (QStringList{"&Cadastros", "&Movimento", "&Ferramentas", "&Sistema", "&Relatórios", "S&obre",
                                  "&Ajuda"}));
  const QList<std::pair<QString, QString>> teclas = {
      {"mnuMensalistas", "F2"}, {"mnuEntrada", "F3"},       {"mnuSaida", "F4"}, {"mnuCaixa", "F5"},
      {"mnuConsulta", "F6"},    {"mnuAdServ", "F7"},        {"mnuCancelaTicket", "F8"}, {"mnuSair", "F12"}};
  for (const auto& [nome, tecla] : teclas) {
    QAction* a = Janelas::Item(nome);
    ASSERT_NE(a, nullptr) << nome.toStdString();
    EXPECT_EQ(a->shortcut().toString(), tecla) << nome.toStdString();
  }
  // Every item is reachable by its name and enabled at creation.
  EXPECT_EQ(Janelas::Item("mnuCaixa"), p->mnuCaixa);
  EXPECT_EQ(Janelas::Item("mnuBaixarMens")->text(), "Baixar Mensalidade");
  EXPECT_EQ(Janelas::Item("mnuConvenioPorEmpresa")->text(), "Movimento Convenios Por Empresa");
  QStringList geral;
  for (QAction* a : p->mnuRelatoriosGeral->menu()->actions())
    if (!a->isSeparator()) geral << a->objectName();
  EXPECT_EQ(geral.size(), 13);
  EXPECT_EQ(geral.first(), "mnuMensAtivos");
  EXPECT_EQ(geral.last(), "mnuConvenioPorEmpresa");
  for (QAction* a : p->findChildren<QAction*>())
    if (a->objectName().startsWith("mnu")) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(Comandos, ToolbarHasNineKeysWithPicturesCaptionsAndTips) {
  const QStringList keys = {"Entrada", "Saida", "Caixa", "Clientes", "Consulta", "Servicos", "Cancela", "Configura",
                            "Sair"};
  const QStringList captions = {"Entrada - F3",  "Saida - F4",    "Caixa - F5",     "Clientes - F2", "Consulta - F6",
                                "Serviços - F7", "Cancela Ticket", "Configurações", "Sair - F12"};
  const QList<QAction*> acoes = p->Toolbar1->actions();
  ASSERT_EQ(acoes.size(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(acoes[i]->property("Key").toString(), keys[i]);
    EXPECT_EQ(acoes[i]->text(), captions[i]);
    EXPECT_FALSE(acoes[i]->icon().isNull()) << keys[i].toStdString();
    EXPECT_TRUE(acoes[i]->shortcut().isEmpty());
  }
  EXPECT_EQ(p->BotaoToolbar("Servicos")->toolTip(), QStringLiteral("Serviços Adicionais feitos no veiculo"));
  EXPECT_EQ(p->BotaoToolbar("Sair")->toolTip(), "Fecha o programa");
}

TEST_F(Comandos, StatusBarHasFourPanels) {
  EXPECT_EQ(p->StatusBar1->findChildren<QLabel*>(QRegularExpression("^Panel[1-4]$")).size(), 4);
  Janelas::DefinePainel(3, "JOSE");
  EXPECT_EQ(p->Panels(3)->text(), "JOSE");
  p->Timer1_Timer();
  EXPECT_EQ(p->Panels(4)->text(), "10:00:00");
}

TEST_F(Comandos, EntryShowsThePrinterNoticeFirstWhileTheNumberingIsNew) {
  for (int ultimo : {0, 1, 2, 3, 4}) {
    Conexao.Execute("Update Contador Set UltimoTicket = ?", {ultimo});
    ConectaADO::ConectaBanco();
    modais.clear();
    QString texto;
    aoModal = [&](QWidget* w) { texto = static_cast<frmAviso*>(w)->Label1->text(); };
    Tecla(Qt::Key_F3);
    EXPECT_EQ(modais, ultimo < 3 ? QStringList{"frmAviso"} : QStringList{}) << ultimo;
    if (ultimo < 3)
      EXPECT_EQ(texto, QStringLiteral("Atenção !!! Verifique se a impressora está ligada, antes de imprimir ticket."));
    modais.clear();
    Botao("Entrada");
    EXPECT_EQ(modais, ultimo < 3 ? QStringList{"frmAviso"} : QStringList{}) << ultimo;
  }
}

TEST_F(Comandos, ServicesKeyChecksTheCatalogueAndTheYard) {
  // Empty catalogue: the question; No opens nothing.
  caixas->Responde(Resposta::Nao);
  Tecla(Qt::Key_F7);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Não existe tipos de serviços cadastrados, deseja cadastrar agora ?"));
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Pergunta);
  EXPECT_EQ(caixas->Mostradas()[0].botoes, Botoes::SimNao);
  EXPECT_EQ(Visivel("frmAdServ"), nullptr);
  EXPECT_EQ(Visivel("frmServicos"), nullptr);

  // Services registered, no stay at all, then only a stay that has left.
  Conexao.Execute("Insert Into Servicos (Servico, Valor) Values ('LAVAGEM', 100000)");
  for (int saiu : {-1, 1}) {
    if (saiu == 1)
      Conexao.Execute("Insert Into Movto (DataMov, NTicket, Placa, ControleSaida) Values (?, 9, 'ABC1234', 1)",
                      {Relogio::Agora()});
    caixas->Limpa();
    Tecla(Qt::Key_F7);
    EXPECT_EQ(caixas->Textos(), QStringList{"O sistema não encontrou veiculos no pátio"});
    EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
    EXPECT_EQ(Visivel("frmAdServ"), nullptr);
  }
  // The toolbar key opens the services order all the same, without a box.
  caixas->Limpa();
  Botao("Servicos");
  EXPECT_TRUE(caixas->Textos().isEmpty());

  // A stay still in the yard: no box.
  Conexao.Execute("Insert Into Movto (DataMov, NTicket, Placa, ControleSaida) Values (?, 10, 'XYZ9876', 0)",
                  {Relogio::Agora()});
  caixas->Limpa();
  Tecla(Qt::Key_F7);
  EXPECT_TRUE(caixas->Textos().isEmpty());
}

TEST_F(Comandos, AgreementSettlementWithoutCompanyShowsTheTimedNotice) {
  QString texto;
  int intervalo = 0;
  aoModal = [&](QWidget* w) {
    auto* m = static_cast<frmMensagem*>(w);
    texto = m->LblMens->text();
    intervalo = m->Timer1->interval();
    m->Timer1_Timer();  // its timer closes it
    EXPECT_FALSE(m->isVisible());
  };
  p->mnuBaixaConv->trigger();
  EXPECT_EQ(modais, QStringList{"frmMensagem"});
  EXPECT_EQ(ModGloboVar::TextoMensagem, QStringLiteral("NÃO EXISTE CONVENIO CADASTRADO"));
  EXPECT_EQ(texto, QStringLiteral("NÃO EXISTE CONVENIO CADASTRADO"));
  EXPECT_EQ(intervalo, 2500);

  Conexao.Execute("Insert Into Convenios (Empresa, Status) Values ('PADARIA', 'ATIVO')");
  ConectaADO::ConectaBanco();
  modais.clear();
  p->mnuBaixaConv->trigger();
  EXPECT_TRUE(modais.isEmpty());

  // A cursor that a window left without a current row does not hide the company.
  rsConvenios.Open("Select * From Convenios Where Empresa = ?", Conexao, {"OUTRA"});
  p->mnuBaixaConv->trigger();
  EXPECT_TRUE(modais.isEmpty());
}

TEST_F(Comandos, GatedCommandsAskTheSupervisorForPartialLevelOnly) {
  struct Caso {
    const char* nome;
    std::function<void()> dispara;
    bool* flag;
  };
  const std::vector<Caso> casos = {
      {"Cancelar Ticket F8", [&] { Tecla(Qt::Key_F8); }, &ModGloboVar::AbrirCancelaTicket},
      {"toolbar Cancela", [&] { Botao("Cancela"); }, &ModGloboVar::AbrirCancelaTicket},
      {"Baixar Mensalidade", [&] { p->mnuBaixarMens->trigger(); }, &ModGloboVar::AbrirBaixaMens},
      {"Retirada $", [&] { p->mnuSangria->trigger(); }, &ModGloboVar::AbrirSangria},
  };
  for (const char* nivel : {"PARCIAL", "TOTAL", "parcial", "Total"}) {
    Nivel(nivel);
    for (const Caso& c : casos) {
      ModGloboVar::Reinicia();
      c.dispara();
      EXPECT_EQ(*c.flag, QString(nivel) == "PARCIAL") << c.nome << " " << nivel;
      if (true) EXPECT_EQ(Visivel("frmSupervisor") != nullptr, QString(nivel) == "PARCIAL") << c.nome;
      if (QWidget* s = Visivel("frmSupervisor")) s->close();
      FechaFilhos();
    }
  }
}

TEST_F(Comandos, ReportPromptsSetTheirModeAndTheCompanyBoxSetsTheSearch) {
  const QList<std::pair<QAction*, int>> casos = {
      {p->mnuFaturaMensPorMes, 1}, {p->mnuPatioPorData, 2}, {p->mnuPatioPorPlaca, 3}};
  for (const auto& [item, modo] : casos) {
    item->trigger();
    EXPECT_EQ(ModGloboVar::OpcaoRelatorio, modo) << item->objectName().toStdString();
  }
  caixas->RespondeTexto("PADA");
  p->mnuConvenioPorEmpresa->trigger();
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_TRUE(caixas->Mostradas()[0].entrada);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "DIGITE O NOME DO CONVENIO");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "PESQUISA POR CONVENIO");
  EXPECT_EQ(caixas->Mostradas()[0].padrao, "");
  EXPECT_EQ(ModGloboVar::PesquisaRelatorio, "PADA");
  p->mnuConvenioPorEmpresa->trigger();  // cancelled
  EXPECT_EQ(ModGloboVar::PesquisaRelatorio, "");
}

TEST_F(Comandos, FunctionKeysDoNothingWhileTheirItemIsDisabled) {
  // Set up so that each key would visibly act: a new numbering (F3 shows the
  // notice), an empty catalogue (F7 asks), level "PARCIAL" (F8 sets its flag).
  Conexao.Execute("Update Contador Set UltimoTicket = 0");
  Nivel("PARCIAL");
  const QList<std::pair<Qt::Key, QAction*>> teclas = {
      {Qt::Key_F2, p->mnuMensalistas}, {Qt::Key_F3, p->mnuEntrada},       {Qt::Key_F4, p->mnuSaida},
      {Qt::Key_F5, p->mnuCaixa},       {Qt::Key_F6, p->mnuConsulta},      {Qt::Key_F7, p->mnuAdServ},
      {Qt::Key_F8, p->mnuCancelaTicket}, {Qt::Key_F12, p->mnuSair}};
  for (const auto& [tecla, item] : teclas) {
    item->setEnabled(false);
    QSignalSpy disparos(item, &QAction::triggered);
    const QString antes = Estado();
    Tecla(tecla);
    EXPECT_EQ(disparos.count(), 0) << item->objectName().toStdString();
    EXPECT_EQ(Estado(), antes) << item->objectName().toStdString();
    EXPECT_TRUE(p->isVisible());
    item->setEnabled(true);
  }
  // A disabled menu makes its items unreachable by their keys too.
  p->mnuMovimento->setEnabled(false);
  const QString antes = Estado();
  Tecla(Qt::Key_F3);
  Tecla(Qt::Key_F7);
  Tecla(Qt::Key_F8);
  EXPECT_EQ(Estado(), antes);
  p->mnuMovimento->setEnabled(true);

  // Enabled again, they act (the items whose windows come with other parts
  // of the program are seen running their command).
  for (const auto& [tecla, item] : teclas) {
    if (tecla == Qt::Key_F3 || tecla == Qt::Key_F7 || tecla == Qt::Key_F8 || tecla == Qt::Key_F12) continue;
    QSignalSpy disparos(item, &QAction::triggered);
    Tecla(tecla);
    EXPECT_EQ(disparos.count(), 1) << item->objectName().toStdString();
  }
  Tecla(Qt::Key_F3);
  EXPECT_EQ(modais, QStringList{"frmAviso"});
  Tecla(Qt::Key_F7);
  EXPECT_EQ(caixas->Mostradas().size(), 1u);
  Tecla(Qt::Key_F8);
  EXPECT_TRUE(ModGloboVar::AbrirCancelaTicket);
  Tecla(Qt::Key_F9);  // named by the hint line, but no command
  EXPECT_EQ(caixas->Mostradas().size(), 1u);
  // F12 leaves the program: the confirmation, then the end.
  EXPECT_THROW(Tecla(Qt::Key_F12), FimDoPrograma);
  EXPECT_FALSE(Conexao.Aberta());
}

TEST_F(Comandos, ToolbarExitAsksThenClosesTheDatabaseAndEndsTheProgram) {
  caixas->Responde(Resposta::Nao);
  Botao("Sair");
  EXPECT_TRUE(p->isVisible());
  EXPECT_TRUE(Conexao.Aberta());
  EXPECT_THROW(Botao("Sair"), FimDoPrograma);
  EXPECT_FALSE(Conexao.Aberta());
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, caixas->Mostradas()[1].texto);
}

TEST_F(Comandos, RightClickOnTheBackgroundOpensTheMovementMenu) {
  QMenu* menu = p->mnuMovimento->menu();
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton}) {
    QTest::mouseClick(p->AreaMdi->viewport(), b, {}, QPoint(50, 50));
    EXPECT_FALSE(menu->isVisible());
  }
  QTest::mouseClick(p->AreaMdi->viewport(), Qt::RightButton, {}, QPoint(50, 50));
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->actions().first(), p->mnuEntrada);
  menu->close();
}

// Each command opens its window, for the windows that are part of the
// program; modal windows are seen through the modal hook.
TEST_F(Comandos, EachCommandOpensItsWindow) {
  struct Caso {
    const char* janela;
    bool existe;
    std::function<void()> prepara;
    std::function<void()> dispara;
  };
  auto nada = [] {};
  auto servicoNoPatio = [] {
    Conexao.Execute("Insert Into Servicos (Servico, Valor) Values ('LAVAGEM', 100000)");
    Conexao.Execute("Insert Into Movto (DataMov, NTicket, Placa, ControleSaida) Values (?, 10, 'XYZ9876', 0)",
                    {Relogio::Agora()});
  };
  const std::vector<Caso> casos = {
      {"frmAviso", true, [] { Conexao.Execute("Update Contador Set UltimoTicket = 2"); ConectaADO::ConectaBanco(); },
       [&] { Tecla(Qt::Key_F3); }},
      {"frmMensagem", true, nada, [&] { p->mnuBaixaConv->trigger(); }},
      {"frmSobre", true, nada, [&] { p->mnuSobre->trigger(); }},
      {"frmAjuda", true, nada, [&] { p->mnuAjuda->trigger(); }},
      {"frmFormataData", true, nada, [&] { p->mnuFormataData->trigger(); }},
      {"frmEntrada", true, nada, [&] { Tecla(Qt::Key_F3); }},
      {"frmEntrada", true, nada, [&] { Botao("Entrada"); }},
      {"frmCores", true, nada, [&] { p->mnuCores->trigger(); }},
      {"frmModelos", true, nada, [&] { p->mnuModelos->trigger(); }},
      {"frmServicos", true, nada, [&] { p->mnuServico->trigger(); }},
      {"frmServicos", true, [&] { caixas->Responde(Resposta::Sim); }, [&] { Tecla(Qt::Key_F7); }},
      {"frmAdServ", true, servicoNoPatio, [&] { Tecla(Qt::Key_F7); }},
      {"frmAdServ", true, nada, [&] { Botao("Servicos"); }},
      {"frmCancelaTicket", true, nada, [&] { Tecla(Qt::Key_F8); }},
      {"frmCancelaTicket", true, nada, [&] { Botao("Cancela"); }},
      {"frmSaida", true, nada, [&] { Tecla(Qt::Key_F4); }},
      {"frmSaida", true, nada, [&] { Botao("Saida"); }},
      {"frmSaida", true, nada, [&] { p->mnuSaida->trigger(); }},
      {"frmSupervisor", true, [&] { Nivel("PARCIAL"); }, [&] { Tecla(Qt::Key_F8); }},
      {"frmPatio", true, nada, [&] { p->mnuEditaPatio->trigger(); }},
      {"frmUsuario", true, nada, [&] { p->mnuAdicionaUsuario->trigger(); }},
      {"frmAltSenha", true, nada, [&] { p->mnuAlteraSenha->trigger(); }},
      {"frmTrocaUsuario", true, nada, [&] { p->mnuTrocaUsuario->trigger(); }},
      {"frmCopiaArquivo", true, nada, [&] { p->mnuFazerBackup->trigger(); }},
      {"frmSistema", true, nada, [&] { p->mnuConfigura->trigger(); }},
      {"frmSistema", true, nada, [&] { Botao("Configura"); }},
  };
  for (const Caso& c : casos) {
    if (!c.existe) continue;
    c.prepara();
    modais.clear();
    c.dispara();
    QWidget* w = Visivel(c.janela);
    EXPECT_TRUE(w || modais.contains(c.janela)) << c.janela;
    if (w) w->close();
    FechaFilhos();
    Nivel("TOTAL");
  }
}

// A real start: the operator logs in as a restricted user, the login creates
// the main window and sets its menu rights through the items the window
// registered under their names.
class LoginNaPrincipal : public TesteAcesso {
 protected:
  void SetUp() override {
    TesteAcesso::SetUp();
    Janelas::LimpaItens();  // only the main window's own items count here
  }
};

TEST_F(LoginNaPrincipal, ParcialLoginDisablesTheListedItemsOfTheMainWindowAndF5DoesNothing) {
  InsereUsuario("JOAO", "SEGREDO", "PARCIAL");
  ASSERT_EQ(JanelaUnica<frmPrincipal>::Atual(), nullptr);
  Abertura abertura;
  DirigeAbertura(abertura);

  frmSenha* w = JanelaUnica<frmSenha>::Obtem();
  Ativa(w);
  QTest::keyClicks(w->TX[0], "joao");
  QTest::keyClick(w->TX[0], Qt::Key_Return);
  QTest::keyClicks(QApplication::focusWidget(), "segredo");
  QTest::mouseClick(w->BT, Qt::LeftButton);
  Descarta();
  ASSERT_EQ(S(abertura.vistas), "frmSplash | frmAbreCaixa");

  frmPrincipal* p = JanelaUnica<frmPrincipal>::Atual();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(S(p->Panels(3)->text()), "JOAO");

  // Every item the login and the operator change name is one of the main
  // window's own, registered under exactly that name; the login's items are
  // disabled, the others are left as designed.
  QStringList nomes = ModAcesso::ItensLogin();
  for (const QString& n : ModAcesso::ItensTroca())
    if (!nomes.contains(n)) nomes << n;
  for (const QString& n : nomes) {
    QAction* item = Janelas::Item(n);
    ASSERT_NE(item, nullptr) << S(n);
    EXPECT_EQ(p->findChild<QAction*>(n), item) << S(n);
    EXPECT_EQ(item->isEnabled(), !ModAcesso::ItensLogin().contains(n)) << S(n);
  }
  EXPECT_FALSE(p->mnuCaixa->isEnabled());
  EXPECT_FALSE(p->mnuRelatorios->isEnabled());

  // The whole "&Relatórios" menu is out of reach: an item deep inside it does
  // nothing.
  ModGloboVar::OpcaoRelatorio = 0;
  p->mnuPatioPorData->trigger();
  EXPECT_EQ(ModGloboVar::OpcaoRelatorio, 0);

  // F5 does nothing; F6, not in the login's list, still reaches its item.
  Ativa(p);
  QSignalSpy caixa(p->mnuCaixa, &QAction::triggered);
  QSignalSpy consulta(p->mnuConsulta, &QAction::triggered);
  QTest::keyClick(p, Qt::Key_F5);
  QTest::keyClick(p, Qt::Key_F6);
  EXPECT_EQ(caixa.count(), 0);
  EXPECT_EQ(consulta.count(), 1);
}
}  // namespace

namespace {
// Keys the attendant types at once after a desk's function key are queued
// behind it, as the window system hands them over; none of them may be lost
// while the desk opens (and, on the entry desk, while the printer notice
// shows first).
TEST_F(Comandos, KeysTypedRightAfterADeskKeyReachItsPlateBox) {
  struct Caso {
    Qt::Key tecla;
    int ultimoTicket;
    int enters;  // Enter moves from the desk's first control to the plate box
  };
  for (const Caso& c : {Caso{Qt::Key_F3, 50, 2}, Caso{Qt::Key_F3, 0, 2}, Caso{Qt::Key_F4, 50, 1}}) {
    Conexao.Execute("Update Contador Set UltimoTicket = ?", {c.ultimoTicket});
    ConectaADO::ConectaBanco();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    // Each key is handed to the main window in its own later turn of the
    // event loop, all of them queued before the function key has been acted on.
    QWindow* janela = p->windowHandle();
    auto tecla = [&](Qt::Key k, char texto = 0) {
      QMetaObject::invokeMethod(
          p, [janela, k, texto] { QTest::keyClick(janela, k, Qt::NoModifier); (void)texto; }, Qt::QueuedConnection);
    };
    tecla(c.tecla);
    for (int i = 0; i < c.enters; ++i) tecla(Qt::Key_Return);
    for (char ch : std::string("ABC1234")) tecla(static_cast<Qt::Key>(ch), ch);
    Processa();
    QLineEdit* placa = c.tecla == Qt::Key_F3 ? static_cast<QLineEdit*>(JanelaUnica<frmEntrada>::Atual()
                                                                           ? JanelaUnica<frmEntrada>::Atual()->txtPlaca
                                                                           : nullptr)
                                             : (JanelaUnica<frmSaida>::Atual() ? JanelaUnica<frmSaida>::Atual()->txtPlaca
                                                                               : nullptr);
    ASSERT_NE(placa, nullptr);
    EXPECT_EQ(placa->text(), "ABC1234") << c.tecla << " " << c.ultimoTicket;
    FechaFilhos();
  }
}
}  // namespace
