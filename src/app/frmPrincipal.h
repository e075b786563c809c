#pragma once
// The main window: the MDI area where every data window opens, the menus,
// the toolbar, the status bar with its four panels and the clock. Its load
// does the start-up housekeeping of the tables.
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QString>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

// The MDI area of the main window: the application-workspace colour with the
// background picture centred on it.
class AreaPrincipal : public QMdiArea {
  Q_OBJECT
 public:
  explicit AreaPrincipal(QWidget* pai = nullptr);
  void DefineFigura(const QPixmap& figura);
  const QPixmap& Figura() const { return figura_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPixmap figura_;
  // The picture as drawn at the area's present size: a smooth scaling costs
  // more than the rest of a window's opening, so it is done once per size.
  QPixmap desenhada_;
  QSize tamanhoDesenhada_;
};

class frmPrincipal : public QMainWindow {
  Q_OBJECT
 public:
  frmPrincipal();
  ~frmPrincipal() override;

  AreaPrincipal* AreaMdi;
  QToolBar* Toolbar1;
  QStatusBar* StatusBar1;
  QTimer* Timer1;  // 1000 ms, running from the window's creation

  // Status bar panels 1 to 4 (others write them through Janelas::DefinePainel).
  QLabel* Panels(int n) const;

  // The menu items, by their names (also registered with Janelas::RegistraItem).
  QAction *mnuCadastros, *mnuMensalistas, *mnuConvenios, *mnuCores, *mnuModelos, *mnuServico, *mnuSepara,
      *mnuSair;
  QAction *mnuMovimento, *mnuEntrada, *mnuSaida, *mnuCaixa, *mnuConsulta, *mnuAdServ, *mnuBaixaConv,
      *mnuBaixarMens, *mnuCancelaTicket, *mnuSangria, *mnuSuprimento, *mnuDespesas, *mnuSepara1, *mnuSair1;
  QAction *mnuFerramentas, *mnuFazerBackup, *mnuTrocaUsuario, *mnuAdicionaUsuario, *mnuAlteraSenha,
      *mnuRecuperarBackup, *mnuEditaPatio;
  QAction *mnuSistema, *mnuConfigura, *mnuFormataData;
  QAction *mnuRelatorios, *mnuMovExtrato, *mnuAbrePasta, *mnuSepara3, *mnuRelatoriosGeral, *mnuMensAtivos,
      *mnuMensInativos, *mnuMensAtraso, *mnuFaturaMensPorMes, *mnuSepara5, *mnuCaixaMesAnterior,
      *mnuDespesasMesAnterior, *mnuSepara6, *mnuPatioMesAnterior, *mnuPatioPorData, *mnuPatioPorPlaca,
      *mnuSepara7, *mnuServicosMesAnterior, *mnuServicosPorData, *mnuSepara8, *mnuConveniosMesAnterior,
      *mnuConvenioPorEmpresa;
  QAction *mnuSobre, *mnuAjuda;

  // The toolbar button of a key ("Entrada", "Saida", ...), nullptr for none.
  QAction* BotaoToolbar(const QString& key) const;

  // The background picture ("Logo.jpg" when present, else the built-in one).
  void DefineFundo(const QPixmap& figura);

  // Events.
  void Form_Load();
  void Timer1_Timer();
  void MDIForm_MouseDown(Qt::MouseButton botao, const QPoint& global);
  void Toolbar1_ButtonClick(const QString& key);

  // Menu commands.
  void mnuMensalistas_Click();
  void mnuConvenios_Click();
  void mnuCores_Click();
  void mnuModelos_Click();
  void mnuServico_Click();
  void mnuSair_Click();
  void mnuSair1_Click();
  void mnuEntrada_Click();
  void mnuSaida_Click();
  void mnuCaixa_Click();
  void mnuConsulta_Click();
  void mnuAdServ_Click();
  void mnuBaixaConv_Click();
  void mnuBaixarMens_Click();
  void mnuCancelaTicket_Click();
  void mnuSangria_Click();
  void mnuSuprimento_Click();
  void mnuDespesas_Click();
  void mnuFazerBackup_Click();
  void mnuTrocaUsuario_Click();
  void mnuAdicionaUsuario_Click();
  void mnuAlteraSenha_Click();
  void mnuRecuperarBackup_Click();
  void mnuEditaPatio_Click();
  void mnuConfigura_Click();
  void mnuFormataData_Click();
  void mnuMovExtrato_Click();
  void mnuAbrePasta_Click();
  void mnuMensAtivos_Click();
  void mnuMensInativos_Click();
  void mnuMensAtraso_Click();
  void mnuFaturaMensPorMes_Click();
  void mnuCaixaMesAnterior_Click();
  void mnuDespesasMesAnterior_Click();
  void mnuPatioMesAnterior_Click();
  void mnuPatioPorData_Click();
  void mnuPatioPorPlaca_Click();
  void mnuServicosMesAnterior_Click();
  void mnuServicosPorData_Click();
  void mnuConveniosMesAnterior_Click();
  void mnuConvenioPorEmpresa_Click();
  void mnuSobre_Click();
  void mnuAjuda_Click();

  // The six scheduled text reports; each runs the procedure the reports
  // module registered under its name in ModAgenda (nothing when none).
  void ListaClienteNao();
  void ListaClienteSim();
  void MovCaixaMes();
  void RelDespesas();
  void RelServicos();
  void RelMensalistas();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void CriaMenus();
  void CriaToolbar();
  void CriaBarraStatus();
  // The entry command (menu, F3 and toolbar) and the gated commands.
  void ComandoEntrada();
  enum class Restrito { BaixaMens, CancelaTicket, Sangria };
  void ComandoRestrito(Restrito qual);

  std::array<QLabel*, 4> paineis_{};
};
