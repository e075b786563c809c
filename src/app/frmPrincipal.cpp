/*
 * The program's main MDI window. The constructor builds the MDI area with its background picture,
 * the menus, the toolbar, a four-panel status bar fed through Janelas::DefinePainel and a
 * one-second clock, then runs Form_Load's start-up steps. Each menu item is registered by name
 * with Janelas, and its click runs only while the item is reachable, under the error trap.
 * Commands open their windows through JanelaUnica<...>::Obtem with Janelas's MostraFilho,
 * MostraModal or MostraSemModal. Restricted commands read the operator's access level first.
 * Closing asks ModSaida::FechaPrincipal and then closes the other top-level windows.
 */
#include "frmPrincipal.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QApplication>
#include <stdexcept>

#include "AvisoEmpresa.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Datas.h"
#include "Figuras.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "Privado.h"
#include "ModAgenda.h"
#include "ModGloboVar.h"
#include "ModManutencao.h"
#include "ModRestauro.h"
#include "Relogio.h"
#include "TeclasAcesso.h"
#include "frmAjuda.h"
#include "frmAviso.h"
#include "frmFormataData.h"
#include "frmMensagem.h"
#include "frmSobre.h"

// Windows of the other subsystems, shown when they are part of the program.
#include "frmSupervisor.h"
#include "frmTrocaUsuario.h"
#include "frmUsuario.h"
#include "frmAltSenha.h"
#include "frmCores.h"
#include "frmModelos.h"
#include "frmServicos.h"
#include "frmEntrada.h"
#include "frmAdServ.h"
#include "frmCancelaTicket.h"
#include "frmPatio.h"
#include "ModSaida.h"
#include "PainelPatio.h"
#include "frmCopiaArquivo.h"
#include "frmSaida.h"
#include "frmSistema.h"
#include "frmCaixa.h"
#include "frmDespesas.h"
#include "frmImprimeCaixa.h"
#include "frmSangria.h"
#include "frmSuprimento.h"
#include "frmClientes.h"
#include "frmConvenios.h"
#include "frmBaixaMens.h"
#include "frmBaixaConv.h"
#include "frmNotePad.h"
#include "ModRelatorios.h"
#include "frmSelRelat.h"
#include "frmSelServicos.h"
#include "frmConsulta.h"

namespace {
// The name of the picture Form_Load looks for in the program folder. When that file is absent, the
// default background from Figuras::Fundo stays.
const QString kNomeLogo = QStringLiteral("Logo.jpg");

// A menu item is reachable when it and every menu holding it are enabled (a
// function key must not reach an item of a disabled menu).
bool Alcancavel(const QAction* item) {
  // The walk goes upwards: a submenu's menuAction is associated with the menu that holds it, and
  // that menu's own menuAction is checked in turn. For mnuMensAtivos this checks the item, then
  // mnuRelatoriosGeral, then mnuRelatorios, whose menuAction belongs only to the menu bar. The
  // menu bar is not a QMenu, so the walk ends there.
  if (!item || !item->isEnabled()) return false;
  for (QObject* o : item->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(o))
      if (!Alcancavel(menu->menuAction())) return false;
  return true;
}

// The access level of the operator record, read when a command runs: the
// first row of rsOperador, or the table itself when that cursor holds no row.
QString NivelAcesso() {
  if (rsOperador.Aberto() && rsOperador.RecordCount() > 0) {
    // Reading the level moves rsOperador to its first row. Any code that relies on that cursor's
    // position sees it moved.
    rsOperador.MoveFirst();
    return rsOperador.Fields("TipoAcesso").Texto();
  }
  // Without an open cursor holding a row, the level is read straight from the Operador table
  // through the shared connection.
  return Conexao.Valor(QStringLiteral("Select TipoAcesso From Operador")).toString();
}

// The last ticket number from the current row of rsContador, wherever the
// cursor stands; from the table when the cursor has no current row.
qint64 UltimoTicketAtual() {
  // An open cursor standing before the first row or after the last has no current row, so the
  // table is queried instead.
  if (rsContador.Aberto() && !rsContador.Bof() && !rsContador.Eof())
    return rsContador.Fields("UltimoTicket").Inteiro();
  return Conexao.Valor(QStringLiteral("Select UltimoTicket From Contador")).toLongLong();
}

// Whether a partner company is registered: rsConvenios as the last window
// left it, or the table itself when that cursor has no current row.
bool ExisteConvenio() {
  if (rsConvenios.Aberto() && !rsConvenios.Bof() && !rsConvenios.Eof()) return true;
  // Any row in Convenios is enough: a count above zero.
  return Conexao.Valor(QStringLiteral("Select Count(*) From Convenios")).toLongLong() > 0;
}

// A command runs under the error trap, so that any failure (of the database
// or any other) is logged and told instead of ending the program.
template <class F>
void Protegido(const QString& nome, F&& f) {
  // The command's name goes into the log context, for example "Comando mnuCaixa da tela
  // Principal", so a logged failure names the command that raised it.
  GravaErros::Protege(QStringLiteral("Comando ") + nome + QStringLiteral(" da tela Principal"),
                      QStringLiteral("Não foi possível executar o comando, verifique o banco de dados."),
                      std::forward<F>(f));
}
}  // namespace

// ---------------------------------------------------------------------------
// The MDI area

AreaPrincipal::AreaPrincipal(QWidget* pai) : QMdiArea(pai) {
  setObjectName("AreaMdi");
  // A child closing hands the keyboard back to the child used before it (its
  // frame gives the focus back to the control that had it), not to the child
  // opened first: the plate typed after closing the help goes into the desk
  // the attendant was working in.
  setActivationOrder(QMdiArea::ActivationHistoryOrder);
  // The area is painted with the palette's dark brush. The picture drawn in paintEvent sits on top
  // of it.
  setBackground(palette().brush(QPalette::Dark));
}

void AreaPrincipal::DefineFigura(const QPixmap& figura) {
  figura_ = figura;
  // Dropping the cached drawing makes the next paint rebuild it from the new picture.
  desenhada_ = QPixmap();
  viewport()->update();
}

void AreaPrincipal::paintEvent(QPaintEvent* e) {
  QMdiArea::paintEvent(e);
  if (figura_.isNull()) return;
  const QSize area = viewport()->size();
  // The scaled copy is rebuilt only for a new picture or a resized viewport. A picture is only
  // ever shrunk, never enlarged. For example, 1600x1200 in an 800x500 viewport is limited by its
  // height to about 667x500, while a 400x300 picture keeps its own size.
  if (desenhada_.isNull() || tamanhoDesenhada_ != area) {
    desenhada_ = figura_;
    if (desenhada_.width() > area.width() || desenhada_.height() > area.height())
      desenhada_ = desenhada_.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    tamanhoDesenhada_ = area;
  }
  QPainter p(viewport());
  // The picture is centred with integer halves. In the 800x500 example it is drawn at x =
  // (800-667)/2 = 66, y = 0.
  p.drawPixmap((area.width() - desenhada_.width()) / 2, (area.height() - desenhada_.height()) / 2, desenhada_);
}

// ---------------------------------------------------------------------------
// The window

frmPrincipal::frmPrincipal() {
  setObjectName("frmPrincipal");
  setWindowTitle(QStringLiteral("CANTILUZ"));
  // The settings editor's new company name and logo show at once.
  connect(AvisoEmpresa::Instancia(), &AvisoEmpresa::NomeMudou, this, &QWidget::setWindowTitle);
  connect(AvisoEmpresa::Instancia(), &AvisoEmpresa::LogoMudou, this, &frmPrincipal::DefineFundo);
  resize(1024, 700);

  AreaMdi = new AreaPrincipal(this);
  AreaMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  AreaMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  AreaMdi->DefineFigura(Figuras::Fundo());
  // The filter on the bare viewport catches right-clicks on the empty background for the Movimento
  // popup (see eventFilter).
  AreaMdi->viewport()->installEventFilter(this);
  setCentralWidget(AreaMdi);
  // Janelas is given the area, so the windows it shows as children can be placed in it.
  Janelas::DefineAreaMdi(AreaMdi);

  CriaMenus();
  // The access keys of the window being worked in come before the menu bar's
  // (installed at start-up already; here for a main window made without it).
  TeclasAcesso::Instala();
  CriaToolbar();
  CriaBarraStatus();

  // The one-second tick updates the time in panel 4 and lets ModAgenda check for due work (see
  // Timer1_Timer).
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &frmPrincipal::Timer1_Timer);
  Timer1->start();

  // The six text reports the clock writes (a procedure already registered
  // under a name is kept).
  ModAgenda::RegistraRelatorios();

  Form_Load();
}

frmPrincipal::~frmPrincipal() = default;

// The panels are numbered from 1 to 4. Any other number gives nullptr, which the status-bar
// callback checks before writing.
QLabel* frmPrincipal::Panels(int n) const { return n >= 1 && n <= 4 ? paineis_[n - 1] : nullptr; }

void frmPrincipal::CriaMenus() {
  QMenuBar* barra = menuBar();
  // Adds an item to a menu: its name, caption and function key, registered by
  // name for the menu rights, its click running the command while reachable.
  auto item = [this](QMenu* menu, QAction*& membro, const char* nome, const QString& texto,
                     void (frmPrincipal::*comando)(), const QKeySequence& tecla = {}) {
    // The caller's member pointer is filled in through the reference, so each mnu field refers to
    // its action once this lambda returns.
    membro = menu->addAction(texto);
    membro->setObjectName(QString::fromLatin1(nome));
    if (!tecla.isEmpty()) {
      membro->setShortcut(tecla);
      // With WindowShortcut the function key works anywhere within this window, including its MDI
      // children.
      membro->setShortcutContext(Qt::WindowShortcut);
    }
    if (comando) {
      QAction* a = membro;
      // The click checks Alcancavel each time. A function key still triggers an enabled item whose
      // menu has been disabled, and this check is what stops it.
      connect(a, &QAction::triggered, this, [this, a, comando] {
        if (Alcancavel(a)) Protegido(a->objectName(), [&] { (this->*comando)(); });
      });
    }
    // Items and menus are registered under the same names their objects carry, so the menu rights
    // can find each action by name.
    Janelas::RegistraItem(membro->objectName(), membro);
  };
  auto separador = [](QMenu* menu, QAction*& membro, const char* nome) {
    membro = menu->addSeparator();
    membro->setObjectName(QString::fromLatin1(nome));
    Janelas::RegistraItem(membro->objectName(), membro);
  };
  auto menu = [](QMenu* pai, QMenuBar* barra, QAction*& membro, const char* nome, const QString& texto) {
    QMenu* m = pai ? pai->addMenu(texto) : barra->addMenu(texto);
    // The QMenu gets a "Menu" suffix so that its name differs from its menuAction's name. The
    // menuAction is the object that is registered and enabled or disabled.
    m->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Menu"));
    // The menuAction stands for the whole submenu: disabling it greys out the menu, and Alcancavel
    // reads it for every item inside.
    membro = m->menuAction();
    membro->setObjectName(QString::fromLatin1(nome));
    Janelas::RegistraItem(membro->objectName(), membro);
    return m;
  };

  QMenu* m = menu(nullptr, barra, mnuCadastros, "mnuCadastros", QStringLiteral("&Cadastros"));
  item(m, mnuMensalistas, "mnuMensalistas", QStringLiteral("Mensalistas"), &frmPrincipal::mnuMensalistas_Click,
       Qt::Key_F2);
  item(m, mnuConvenios, "mnuConvenios", QStringLiteral("Convenios"), &frmPrincipal::mnuConvenios_Click);
  item(m, mnuCores, "mnuCores", QStringLiteral("Cores"), &frmPrincipal::mnuCores_Click);
  item(m, mnuModelos, "mnuModelos", QStringLiteral("Modelos de veiculos"), &frmPrincipal::mnuModelos_Click);
  item(m, mnuServico, "mnuServico", QStringLiteral("Serviços Adicionais"), &frmPrincipal::mnuServico_Click);
  // Separators are registered too, so the menu rights can reach them by name like any other item.
  separador(m, mnuSepara, "mnuSepara");
  item(m, mnuSair, "mnuSair", QStringLiteral("Sair"), &frmPrincipal::mnuSair_Click, Qt::Key_F12);

  m = menu(nullptr, barra, mnuMovimento, "mnuMovimento", QStringLiteral("&Movimento"));
  item(m, mnuEntrada, "mnuEntrada", QStringLiteral("Entrada"), &frmPrincipal::mnuEntrada_Click, Qt::Key_F3);
  item(m, mnuSaida, "mnuSaida", QStringLiteral("Saida"), &frmPrincipal::mnuSaida_Click, Qt::Key_F4);
  item(m, mnuCaixa, "mnuCaixa", QStringLiteral("Caixa"), &frmPrincipal::mnuCaixa_Click, Qt::Key_F5);
  item(m, mnuConsulta, "mnuConsulta", QStringLiteral("Consulta"), &frmPrincipal::mnuConsulta_Click, Qt::Key_F6);
  item(m, mnuAdServ, "mnuAdServ", QStringLiteral("Adicionar Serviços"), &frmPrincipal::mnuAdServ_Click,
       Qt::Key_F7);
  item(m, mnuBaixaConv, "mnuBaixaConv", QStringLiteral("Movimento Convenio"), &frmPrincipal::mnuBaixaConv_Click);
  item(m, mnuBaixarMens, "mnuBaixarMens", QStringLiteral("Baixar Mensalidade"),
       &frmPrincipal::mnuBaixarMens_Click);
  item(m, mnuCancelaTicket, "mnuCancelaTicket", QStringLiteral("Cancelar Ticket"),
       &frmPrincipal::mnuCancelaTicket_Click, Qt::Key_F8);
  item(m, mnuSangria, "mnuSangria", QStringLiteral("Retirada $"), &frmPrincipal::mnuSangria_Click);
  item(m, mnuSuprimento, "mnuSuprimento", QStringLiteral("Suprimento $"), &frmPrincipal::mnuSuprimento_Click);
  item(m, mnuDespesas, "mnuDespesas", QStringLiteral("Despesas"), &frmPrincipal::mnuDespesas_Click);
  separador(m, mnuSepara1, "mnuSepara1");
  item(m, mnuSair1, "mnuSair1", QStringLiteral("Sair"), &frmPrincipal::mnuSair1_Click);

  m = menu(nullptr, barra, mnuFerramentas, "mnuFerramentas", QStringLiteral("&Ferramentas"));
  item(m, mnuFazerBackup, "mnuFazerBackup", QStringLiteral("Fazer Backup"), &frmPrincipal::mnuFazerBackup_Click);
  item(m, mnuTrocaUsuario, "mnuTrocaUsuario", QStringLiteral("Trocar de Usuario"),
       &frmPrincipal::mnuTrocaUsuario_Click);
  item(m, mnuAdicionaUsuario, "mnuAdicionaUsuario", QStringLiteral("Adicionar Usuario"),
       &frmPrincipal::mnuAdicionaUsuario_Click);
  item(m, mnuAlteraSenha, "mnuAlteraSenha", QStringLiteral("Alterar Senha"), &frmPrincipal::mnuAlteraSenha_Click);
  item(m, mnuRecuperarBackup, "mnuRecuperarBackup", QStringLiteral("Recuperar Backup"),
       &frmPrincipal::mnuRecuperarBackup_Click);
  item(m, mnuEditaPatio, "mnuEditaPatio", QStringLiteral("Editar veiculos patio"),
       &frmPrincipal::mnuEditaPatio_Click);

  m = menu(nullptr, barra, mnuSistema, "mnuSistema", QStringLiteral("&Sistema"));
  item(m, mnuConfigura, "mnuConfigura", QStringLiteral("Configuração"), &frmPrincipal::mnuConfigura_Click);
  item(m, mnuFormataData, "mnuFormataData", QStringLiteral("Formato de data"), &frmPrincipal::mnuFormataData_Click);

  m = menu(nullptr, barra, mnuRelatorios, "mnuRelatorios", QStringLiteral("&Relatórios"));
  item(m, mnuMovExtrato, "mnuMovExtrato", QStringLiteral("Movimento e extratos."), &frmPrincipal::mnuMovExtrato_Click);
  item(m, mnuAbrePasta, "mnuAbrePasta", QStringLiteral("Abrir Pasta de Relatórios"),
       &frmPrincipal::mnuAbrePasta_Click);
  separador(m, mnuSepara3, "mnuSepara3");
  // A submenu inside Relatórios: its items are reachable only while both this menu and Relatórios
  // are enabled.
  QMenu* g = menu(m, nullptr, mnuRelatoriosGeral, "mnuRelatoriosGeral", QStringLiteral("Relatórios Geral"));
  item(g, mnuMensAtivos, "mnuMensAtivos", QStringLiteral("Lista dos Mensalistas Ativos"),
       &frmPrincipal::mnuMensAtivos_Click);
  item(g, mnuMensInativos, "mnuMensInativos", QStringLiteral("Lista dos Mensalistas Inativos"),
       &frmPrincipal::mnuMensInativos_Click);
  item(g, mnuMensAtraso, "mnuMensAtraso", QStringLiteral("Lista de Mensalistas em Atraso"),
       &frmPrincipal::mnuMensAtraso_Click);
  item(g, mnuFaturaMensPorMes, "mnuFaturaMensPorMes", QStringLiteral("Faturamento Mensalistas Por Mes"),
       &frmPrincipal::mnuFaturaMensPorMes_Click);
  separador(g, mnuSepara5, "mnuSepara5");
  item(g, mnuCaixaMesAnterior, "mnuCaixaMesAnterior", QStringLiteral("Movimento do caixa mes anterior"),
       &frmPrincipal::mnuCaixaMesAnterior_Click);
  item(g, mnuDespesasMesAnterior, "mnuDespesasMesAnterior", QStringLiteral("Movimento Despesas Mes Anterior"),
       &frmPrincipal::mnuDespesasMesAnterior_Click);
  separador(g, mnuSepara6, "mnuSepara6");
  item(g, mnuPatioMesAnterior, "mnuPatioMesAnterior", QStringLiteral("Movimento Patio Mes Anterior"),
       &frmPrincipal::mnuPatioMesAnterior_Click);
  item(g, mnuPatioPorData, "mnuPatioPorData", QStringLiteral("Movimento Patio Por Data"),
       &frmPrincipal::mnuPatioPorData_Click);
  item(g, mnuPatioPorPlaca, "mnuPatioPorPlaca", QStringLiteral("Movimento Patio Por Nr. de Placa"),
       &frmPrincipal::mnuPatioPorPlaca_Click);
  separador(g, mnuSepara7, "mnuSepara7");
  item(g, mnuServicosMesAnterior, "mnuServicosMesAnterior", QStringLiteral("Movimento Serviços Mes Anterior"),
       &frmPrincipal::mnuServicosMesAnterior_Click);
  item(g, mnuServicosPorData, "mnuServicosPorData", QStringLiteral("Movimento Serviços Por Data ou Por Placa"),
       &frmPrincipal::mnuServicosPorData_Click);
  separador(g, mnuSepara8, "mnuSepara8");
  item(g, mnuConveniosMesAnterior, "mnuConveniosMesAnterior", QStringLiteral("Movimento Convenios Mes Anterior"),
       &frmPrincipal::mnuConveniosMesAnterior_Click);
  item(g, mnuConvenioPorEmpresa, "mnuConvenioPorEmpresa", QStringLiteral("Movimento Convenios Por Empresa"),
       &frmPrincipal::mnuConvenioPorEmpresa_Click);

  // "S&obre" and "&Ajuda" stand on the menu bar without a submenu.
  auto itemDaBarra = [&](QAction*& membro, const char* nome, const QString& texto, void (frmPrincipal::*comando)()) {
    // These two actions sit directly on the menu bar, with no function key. They get the same
    // reachability check and trap as the menu items.
    membro = barra->addAction(texto);
    membro->setObjectName(QString::fromLatin1(nome));
    QAction* a = membro;
    connect(a, &QAction::triggered, this, [this, a, comando] {
      if (Alcancavel(a)) Protegido(a->objectName(), [&] { (this->*comando)(); });
    });
    Janelas::RegistraItem(membro->objectName(), membro);
  };
  itemDaBarra(mnuSobre, "mnuSobre", QStringLiteral("S&obre"), &frmPrincipal::mnuSobre_Click);
  itemDaBarra(mnuAjuda, "mnuAjuda", QStringLiteral("&Ajuda"), &frmPrincipal::mnuAjuda_Click);
}

void frmPrincipal::CriaToolbar() {
  Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setMovable(false);
  Toolbar1->setFloatable(false);
  Toolbar1->setIconSize(QSize(32, 32));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  struct Botao {
    const char* key;
    const char* caption;
    const char* dica;
  };
  static const Botao kBotoes[] = {
      {"Entrada", "Entrada - F3", "Abre tela de entrada de veiculos"},
      {"Saida", "Saida - F4", "Abre tela de saida de veiculos"},
      {"Caixa", "Caixa - F5", "Movimento Caixa"},
      {"Clientes", "Clientes - F2", "Abre tela de cadastro dos mensalistas"},
      {"Consulta", "Consulta - F6", "Abre tela de consulta geral do sistema"},
      {"Servicos", "Serviços - F7", "Serviços Adicionais feitos no veiculo"},
      {"Cancela", "Cancela Ticket", "Cancela Ticket"},
      {"Configura", "Configurações", "Configura texto do ticket e valores"},
      {"Sair", "Sair - F12", "Fecha o programa"},
  };
  for (const Botao& b : kBotoes) {
    const QString key = QString::fromUtf8(b.key);
    // The icon is looked up by the button's key. The caption shows the function key of the
    // matching menu item, but the toolbar action has no shortcut of its own.
    QAction* a = Toolbar1->addAction(Figuras::Botao(key), QString::fromUtf8(b.caption));
    a->setObjectName(QStringLiteral("Toolbar1_") + key);
    // The Key property is what BotaoToolbar searches for, and it is separate from the object name,
    // which has the "Toolbar1_" prefix.
    a->setProperty("Key", key);
    a->setToolTip(QString::fromUtf8(b.dica));
    // Toolbar clicks skip Alcancavel: any check belongs to Toolbar1_ButtonClick, per key.
    connect(a, &QAction::triggered, this, [this, key] {
      Protegido(QStringLiteral("Toolbar1 ") + key, [&] { Toolbar1_ButtonClick(key); });
    });
  }
}

QAction* frmPrincipal::BotaoToolbar(const QString& key) const {
  // This is a linear search through the toolbar's actions. It returns nullptr when no action
  // carries that key.
  for (QAction* a : Toolbar1->actions())
    if (a->property("Key").toString() == key) return a;
  return nullptr;
}

void frmPrincipal::CriaBarraStatus() {
  StatusBar1 = statusBar();
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  // Panel 2 has no minimum width and is added with stretch 1, so it takes the space the other
  // three leave. Panel 4, the clock, is centred.
  const int larguras[4] = {260, 0, 150, 80};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(StatusBar1);
    l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setContentsMargins(4, 0, 4, 0);
    if (larguras[i] > 0) l->setMinimumWidth(larguras[i]);
    if (i == 3) l->setAlignment(Qt::AlignCenter);
    StatusBar1->addPermanentWidget(l, i == 1 ? 1 : 0);
    paineis_[i] = l;
  }
  // Whoever writes a panel does it through Janelas::DefinePainel; the texts
  // written before this window existed are shown now.
  QPointer<frmPrincipal> eu(this);
  Janelas::RegistraBarraStatus([eu](int n, const QString& texto) {
    if (eu && eu->Panels(n)) eu->Panels(n)->setText(texto);
  });
  // Janelas keeps each panel's text, so anything written before the status bar existed is shown
  // now.
  for (int n = 1; n <= 4; ++n) paineis_[n - 1]->setText(Janelas::Painel(n));
}

void frmPrincipal::DefineFundo(const QPixmap& figura) { AreaMdi->DefineFigura(figura); }

// The start-up housekeeping. Each step runs under its own trap: a step that
// fails is written to the error log and the next steps still run, so an
// unreadable picture does not keep the numbers from wrapping or the old rows
// from being purged. A failed reconnect is handled by ConectaBanco itself.
void frmPrincipal::Form_Load() {
  // A ProgramaEncerrado passes through every step so that ending the program still ends it. Any
  // other exception is logged under the step's name, and the next step runs.
  auto passo = [](const QString& oQue, auto&& f) {
    try {
      f();
    } catch (const ProgramaEncerrado&) {
      throw;
    } catch (...) {
      GravaErros::TrataErro(QStringLiteral("Carregamento da tela Principal: ") + oQue);
    }
  };

  passo(QStringLiteral("figura de fundo"), [this] {
    const QString logo = QDir(Config::PastaPrograma()).filePath(kNomeLogo);
    // A missing logo is not an error: the default background stays. A logo that exists but cannot
    // be read throws, and the failure is logged.
    if (!QFileInfo::exists(logo)) return;
    QPixmap figura;
    if (!figura.load(logo)) throw std::runtime_error("Não foi possível ler a figura Logo.jpg");
    DefineFundo(figura);
  });

  // The connection sits outside any step. The row reads that follow depend on it.
  ConectaADO::ConectaBanco();

  QString operador;
  passo(QStringLiteral("operador"), [&] {
    // The operator's name is kept in a local as well as in ModGloboVar, because the status-bar
    // step below writes it to panel 3.
    rsOperador.MoveFirst();
    operador = rsOperador.Fields("Operador").Texto();
    ModGloboVar::OperadorAtual = operador;
  });
  passo(QStringLiteral("pasta de arquivos"), [] {
    const QString pasta = Config::PastaArquivos();
    if (!Privado::Pasta(pasta))  // the backup copies are the user's alone
      throw std::runtime_error("Não foi possível criar a pasta " + pasta.toStdString());
  });
  // The company record's name replaces the window title set in the constructor.
  passo(QStringLiteral("título"), [this] { setWindowTitle(rsEmpresa.Fields("Nome").Texto()); });
  passo(QStringLiteral("numeração de tickets e pedidos"), [] { ModManutencao::QuebraContadores(); });
  passo(QStringLiteral("numeração de despesas"), [] { ModManutencao::QuebraDespesas(); });
  passo(QStringLiteral("barra de status"), [&] {
    Janelas::DefinePainel(1, Datas::DataLonga(Relogio::Hoje()));
    Janelas::DefinePainel(2, PainelPatio::DicaInicial());
    Janelas::DefinePainel(3, operador);
  });
  // Each cleanup command is numbered, so a log entry such as "limpeza 3" tells which command
  // failed. The commands are run one by one, so a failure does not stop the rest.
  int n = 0;
  for (const ModManutencao::Comando& c : ModManutencao::Limpeza(Relogio::Agora())) {
    ++n;
    passo(QStringLiteral("limpeza %1").arg(n), [&] { Conexao.Execute(c.sql, c.parametros); });
  }
}

void frmPrincipal::Timer1_Timer() {
  // Each tick runs under its own trap, so a failing agenda check is logged and the clock keeps
  // running on the next tick.
  GravaErros::Protege(QStringLiteral("Relógio da tela Principal"), {}, [] {
    const QDateTime agora = Relogio::Agora();
    Janelas::DefinePainel(4, Datas::HoraLonga(agora.time()));
    ModAgenda::Verifica(agora);
  });
}

// Each of these six hands a fixed procedure name to ModAgenda::Roda.
void frmPrincipal::ListaClienteNao() { ModAgenda::Roda(QStringLiteral("ListaClienteNao")); }
void frmPrincipal::ListaClienteSim() { ModAgenda::Roda(QStringLiteral("ListaClienteSim")); }
void frmPrincipal::MovCaixaMes() { ModAgenda::Roda(QStringLiteral("MovCaixaMes")); }
void frmPrincipal::RelDespesas() { ModAgenda::Roda(QStringLiteral("RelDespesas")); }
void frmPrincipal::RelServicos() { ModAgenda::Roda(QStringLiteral("RelServicos")); }
void frmPrincipal::RelMensalistas() { ModAgenda::Roda(QStringLiteral("RelMensalistas")); }

bool frmPrincipal::eventFilter(QObject* o, QEvent* e) {
  // Presses on an MDI child go to that child and not to the viewport, so only clicks on the empty
  // background arrive here.
  if (o == AreaMdi->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    MDIForm_MouseDown(m->button(), m->globalPosition().toPoint());
  }
  // The event is passed on and not consumed, so the area still handles the press itself.
  return QMainWindow::eventFilter(o, e);
}

void frmPrincipal::MDIForm_MouseDown(Qt::MouseButton botao, const QPoint& global) {
  if (botao != Qt::RightButton) return;
  // The Movimento menu pops up at the cursor only while its menu entry is enabled, so the
  // right-click obeys the same menu rights.
  if (mnuMovimento->isEnabled()) mnuMovimento->menu()->popup(global);
}

// Closing the main window is one of the ways out: after the confirmation the
// cash is closed, the database too, and the program ends (with neither backup
// copy nor compaction). Answering No keeps the window open.
void frmPrincipal::closeEvent(QCloseEvent* e) {
  // Under the trap: a failure before the leaving completes is logged and
  // told, and the main window stays open.
  bool fecha = false;
  // fecha stays false if FechaPrincipal throws. The trap then logs the failure and the window is
  // kept open.
  GravaErros::Protege(QStringLiteral("Fechamento da tela Principal"),
                      QStringLiteral("Não foi possível fechar o programa, verifique o banco de dados."),
                      [&fecha] { fecha = ModSaida::FechaPrincipal(); });
  if (!fecha) {
    e->ignore();
    return;
  }
  // The other visible top-level windows, floating ones included, are closed before this window
  // accepts its own close.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->close();
  e->accept();
}

// ---------------------------------------------------------------------------
// Toolbar

void frmPrincipal::Toolbar1_ButtonClick(const QString& key) {
  if (key == "Entrada") {
    ComandoEntrada();
  } else if (key == "Saida") {
    Janelas::MostraFilho(JanelaUnica<frmSaida>::Obtem());
  } else if (key == "Caixa") {
    // Caixa and Consulta follow their menu items' enabled state. Entrada, Saida and Clientes open
    // without any check.
    if (!mnuCaixa->isEnabled()) return;
    Janelas::MostraFilho(JanelaUnica<frmCaixa>::Obtem());
  } else if (key == "Clientes") {
    Janelas::MostraFilho(JanelaUnica<frmClientes>::Obtem());
  } else if (key == "Consulta") {
    if (!mnuConsulta->isEnabled()) return;
    Janelas::MostraFilho(JanelaUnica<frmConsulta>::Obtem());
  } else if (key == "Servicos") {
    // At once: none of the checks of the menu item.
    Janelas::MostraFilho(JanelaUnica<frmAdServ>::Obtem());
  } else if (key == "Cancela") {
    ComandoRestrito(Restrito::CancelaTicket);
  } else if (key == "Configura") {
    // A "PARCIAL" operator gets nothing from this button, with no message. Any other level opens
    // the settings window.
    if (NivelAcesso() == QLatin1String("PARCIAL")) return;
    Janelas::MostraFilho(JanelaUnica<frmSistema>::Obtem());
  } else if (key == "Sair") {
    // Each way out passes its own Via to ModSaida::Sair, so the button can be told apart from the
    // two menu items.
    ModSaida::Sair(ModSaida::Via::BotaoSair);
  }
}

// ---------------------------------------------------------------------------
// Commands

void frmPrincipal::ComandoEntrada() {
  // The numbering is new (a new database or just wrapped): remind the
  // operator of the printer before the first tickets.
  if (UltimoTicketAtual() < 3) Janelas::MostraModal(JanelaUnica<frmAviso>::Obtem());
  // When the last ticket number is 0, 1 or 2, the warning window is shown modally first, and the
  // entry window opens after it closes.
  Janelas::MostraFilho(JanelaUnica<frmEntrada>::Obtem());
}

void frmPrincipal::ComandoRestrito(Restrito qual) {
  // The level is compared exactly. A value that is neither "PARCIAL" nor "TOTAL" opens nothing.
  const QString nivel = NivelAcesso();
  if (nivel == QLatin1String("PARCIAL")) {
    // A "PARCIAL" operator gets the supervisor window, shown without modality. The ModGloboVar
    // flag matching the requested command is set after that window is shown.
    Janelas::MostraSemModal(JanelaUnica<frmSupervisor>::Obtem());
    switch (qual) {
      case Restrito::BaixaMens: ModGloboVar::AbrirBaixaMens = true; break;
      case Restrito::CancelaTicket: ModGloboVar::AbrirCancelaTicket = true; break;
      case Restrito::Sangria: ModGloboVar::AbrirSangria = true; break;
    }
  } else if (nivel == QLatin1String("TOTAL")) {
    switch (qual) {
      case Restrito::BaixaMens:
        Janelas::MostraFilho(JanelaUnica<frmBaixaMens>::Obtem());
        break;
      case Restrito::CancelaTicket:
        Janelas::MostraFilho(JanelaUnica<frmCancelaTicket>::Obtem());
        break;
      case Restrito::Sangria:
        Janelas::MostraFilho(JanelaUnica<frmSangria>::Obtem());
        break;
    }
  }
}

void frmPrincipal::mnuMensalistas_Click() {
  Janelas::MostraFilho(JanelaUnica<frmClientes>::Obtem());
}
void frmPrincipal::mnuConvenios_Click() {
  Janelas::MostraFilho(JanelaUnica<frmConvenios>::Obtem());
}
void frmPrincipal::mnuCores_Click() {
  Janelas::MostraFilho(JanelaUnica<frmCores>::Obtem());
}
void frmPrincipal::mnuModelos_Click() {
  Janelas::MostraFilho(JanelaUnica<frmModelos>::Obtem());
}
void frmPrincipal::mnuServico_Click() {
  Janelas::MostraFilho(JanelaUnica<frmServicos>::Obtem());
}
void frmPrincipal::mnuSair_Click() { ModSaida::Sair(ModSaida::Via::mnuSair); }
void frmPrincipal::mnuSair1_Click() { ModSaida::Sair(ModSaida::Via::mnuSair1); }

void frmPrincipal::mnuEntrada_Click() { ComandoEntrada(); }
void frmPrincipal::mnuSaida_Click() { Janelas::MostraFilho(JanelaUnica<frmSaida>::Obtem()); }
void frmPrincipal::mnuCaixa_Click() { Janelas::MostraFilho(JanelaUnica<frmCaixa>::Obtem()); }
void frmPrincipal::mnuConsulta_Click() { Janelas::MostraFilho(JanelaUnica<frmConsulta>::Obtem()); }

void frmPrincipal::mnuAdServ_Click() {
  // The database is reconnected before rsServicos is read, so the check sees the current services.
  ConectaADO::ConectaBanco();
  // A services cursor with no current row counts as none registered. The operator may go to the
  // services registry instead, and the command ends either way.
  if (rsServicos.Eof() || rsServicos.Bof()) {
    if (MsgBox(QStringLiteral("Não existe tipos de serviços cadastrados, deseja cadastrar agora ?"),
               Icone::Pergunta, QStringLiteral("Atenção"), Botoes::SimNao) == Resposta::Sim) {
      Janelas::MostraFilho(JanelaUnica<frmServicos>::Obtem());
    }
    return;
  }
  if (!rsMovto.Bof() && !rsMovto.Eof()) {
    ConectaADO::ConectaBanco();
    // A row of rsMovto whose ControleSaida is false opens the add-services window. Otherwise the
    // code falls through to the "no vehicles" message.
    if (rsMovto.Find(QStringLiteral("ControleSaida"), false)) {
      Janelas::MostraFilho(JanelaUnica<frmAdServ>::Obtem());
      return;
    }
  }
  MsgBox(QStringLiteral("O sistema não encontrou veiculos no pátio"), Icone::Informacao, QStringLiteral("Atenção"));
}

void frmPrincipal::mnuBaixaConv_Click() {
  if (!ExisteConvenio()) {
    // The message window reads its text from ModGloboVar, so the text is set before the window is
    // shown.
    ModGloboVar::TextoMensagem = QStringLiteral("NÃO EXISTE CONVENIO CADASTRADO");
    Janelas::MostraModal(JanelaUnica<frmMensagem>::Obtem());
    return;
  }
  Janelas::MostraFilho(JanelaUnica<frmBaixaConv>::Obtem());
}

void frmPrincipal::mnuBaixarMens_Click() { ComandoRestrito(Restrito::BaixaMens); }
void frmPrincipal::mnuCancelaTicket_Click() { ComandoRestrito(Restrito::CancelaTicket); }
void frmPrincipal::mnuSangria_Click() { ComandoRestrito(Restrito::Sangria); }
void frmPrincipal::mnuSuprimento_Click() { Janelas::MostraFilho(JanelaUnica<frmSuprimento>::Obtem()); }
void frmPrincipal::mnuDespesas_Click() { Janelas::MostraFilho(JanelaUnica<frmDespesas>::Obtem()); }

void frmPrincipal::mnuFazerBackup_Click() {
  Janelas::MostraFilho(JanelaUnica<frmCopiaArquivo>::Obtem());
}
void frmPrincipal::mnuTrocaUsuario_Click() {
  Janelas::MostraModal(JanelaUnica<frmTrocaUsuario>::Obtem());
}
void frmPrincipal::mnuAdicionaUsuario_Click() {
  Janelas::MostraFilho(JanelaUnica<frmUsuario>::Obtem());
}
void frmPrincipal::mnuAlteraSenha_Click() {
  Janelas::MostraFilho(JanelaUnica<frmAltSenha>::Obtem());
}
// Restoring is left wholly to ModRestauro. No window of this file is opened for it.
void frmPrincipal::mnuRecuperarBackup_Click() { ModRestauro::RecuperarBackup(); }
void frmPrincipal::mnuEditaPatio_Click() {
  Janelas::MostraFilho(JanelaUnica<frmPatio>::Obtem());
}

void frmPrincipal::mnuConfigura_Click() {
  // The menu rights keep this item from "PARCIAL" operators, so there is no
  // level test here.
  Janelas::MostraFilho(JanelaUnica<frmSistema>::Obtem());
}
// The date-format tool is shown without modality, as a separate window.
void frmPrincipal::mnuFormataData_Click() { Janelas::MostraSemModal(JanelaUnica<frmFormataData>::Obtem()); }

void frmPrincipal::mnuMovExtrato_Click() { Janelas::MostraFilho(JanelaUnica<frmImprimeCaixa>::Obtem()); }
void frmPrincipal::mnuAbrePasta_Click() { Janelas::MostraSemModal(JanelaUnica<frmNotePad>::Obtem()); }

// The data reports: eight run at once, three through the one-field prompt in
// the mode they set, one through the services prompt, one after an input box.
void frmPrincipal::mnuMensAtivos_Click() { ModRelatorios::RelMensAtivos(); }
void frmPrincipal::mnuMensInativos_Click() { ModRelatorios::RelMensInativos(); }
void frmPrincipal::mnuMensAtraso_Click() { ModRelatorios::RelMensAtraso(); }
void frmPrincipal::mnuFaturaMensPorMes_Click() {
  // OpcaoRelatorio picks the mode of the one-field prompt (1 here, 2 and 3 below). It is set
  // before the prompt is shown.
  ModGloboVar::OpcaoRelatorio = 1;
  Janelas::MostraSemModal(JanelaUnica<frmSelRelat>::Obtem());
}
void frmPrincipal::mnuCaixaMesAnterior_Click() { ModRelatorios::RelCaixaMesAnterior(); }
void frmPrincipal::mnuDespesasMesAnterior_Click() { ModRelatorios::RelDespesasMesAnterior(); }
void frmPrincipal::mnuPatioMesAnterior_Click() { ModRelatorios::RelPatioMesAnterior(); }
void frmPrincipal::mnuPatioPorData_Click() {
  ModGloboVar::OpcaoRelatorio = 2;
  Janelas::MostraSemModal(JanelaUnica<frmSelRelat>::Obtem());
}
void frmPrincipal::mnuPatioPorPlaca_Click() {
  ModGloboVar::OpcaoRelatorio = 3;
  Janelas::MostraSemModal(JanelaUnica<frmSelRelat>::Obtem());
}
void frmPrincipal::mnuServicosMesAnterior_Click() { ModRelatorios::RelServicosMesAnterior(); }
void frmPrincipal::mnuServicosPorData_Click() { Janelas::MostraSemModal(JanelaUnica<frmSelServicos>::Obtem()); }
void frmPrincipal::mnuConveniosMesAnterior_Click() { ModRelatorios::RelConveniosMesAnterior(); }
void frmPrincipal::mnuConvenioPorEmpresa_Click() {
  // The typed name goes into ModGloboVar, which is where RelConvenioPorEmpresa gets its search
  // text.
  ModGloboVar::PesquisaRelatorio = InputBox(QStringLiteral("DIGITE O NOME DO CONVENIO"),
                                            QStringLiteral("PESQUISA POR CONVENIO"), QString());
  ModRelatorios::RelConvenioPorEmpresa();  // nothing for an empty text
}

void frmPrincipal::mnuSobre_Click() { Janelas::MostraFilho(JanelaUnica<frmSobre>::Obtem()); }
void frmPrincipal::mnuAjuda_Click() { Janelas::MostraFilho(JanelaUnica<frmAjuda>::Obtem()); }
