// The yard count on the status bar while the entry and exit desks are open in
// the main window: whatever booking is made meanwhile, and wherever it is
// made, the panel shows the desk worked in last with the tables as they are;
// going back to a desk shows its text afresh; the key hints come back only
// when no desk is left open.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "CriptoSenha.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "PrincipalTeste.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "Relogio.h"
#include "frmAbreCaixa.h"
#include "frmBaixaConv.h"
#include "frmBaixaMens.h"
#include "frmCancelaTicket.h"
#include "frmEntrada.h"
#include "frmOpcaoPagto.h"
#include "frmPagto.h"
#include "frmPatio.h"
#include "frmSaida.h"
#include "frmSaidaConv.h"
#include "frmSangria.h"
#include "frmSelConvenio.h"
#include "frmSuprimento.h"
#include "frmTrocaUsuario.h"

using DadosPatio::EntraVeiculo;

namespace {
QString TextoEntrada(int patio, const char* caixa) {
  return QStringLiteral("EXISTEM  %1 VEICULOS NO PÁTIO <-> TOTAL EM CAIXA : R$ %2")
      .arg(patio)
      .arg(QLatin1String(caixa));
}
QString TextoSaida(int patio) { return QStringLiteral("EXISTEM  %1 VEICULOS NO PÁTIO").arg(patio); }
// The panel's text, readable in a failure (as the texts expected, through S).
std::string Painel() { return S(Janelas::Painel(2)); }
QDateTime Hoje(int h, int m) { return QDateTime(QDate(2026, 12, 14), QTime(h, m)); }


class Paineis : public ComPrincipal {
 protected:
  void Prepara() override {
    ModImp::Reinicia();
    Dados::InstalaImpressora();
    // Three vehicles parked, a cash of 150,00 (a float of 50,00 in it) and an
    // open cash period.
    Conexao.Execute("Delete From Vagas");
    Conexao.Execute("Update Contador Set UltimoTicket = 50, VeiculosPatio = 0");
    EntraVeiculo({.placa = "AAA2222", .ticket = 16, .vaga = 1, .modelo = "PALIO", .entrada = Hoje(6, 50)});
    EntraVeiculo({.placa = "BBB3333", .ticket = 18, .vaga = 2, .modelo = "UNO", .entrada = Hoje(8, 5)});
    EntraVeiculo({.placa = "MMM3333", .ticket = 17, .vaga = 3, .modalidade = "MENSALISTA", .entrada = Hoje(8, 0)});
    Conexao.Execute(
        "Insert Into Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, Movimento, "
        "FundoCaixa, ValorRetirada) Values (?, 'ADMIN', ?, 0, ?, 0, ?, ?, 0)",
        {Relogio::Hoje(), Moeda::DeReais(100), Moeda::DeReais(100), Moeda::DeReais(150), Moeda::DeReais(50)});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, ?, 0)",
                    {Hoje(8, 0), Moeda::DeReais(150)});
    // First hour 5,00, each further hour 2,00, no fractions.
    Conexao.Execute("Update Empresa Set TarifaDiasNormais = 1, FracaoMeiaHora = 0, FracaoQuinzeMinutos = 0, "
                    "PrimeiraHoraNormal = ?, HoraAdicionalNormal = ?, Tolerancia = 0, AtivarSom = 0",
                    {Moeda::DeReais(5), Moeda::DeReais(2)});
    Relogio::Fixa(Hoje(10, 0).addSecs(30));
    // The modal windows, as the attendant answers them.
    Janelas::DefineGanchoModal([this](QWidget* w) {
      modais << QString::fromLatin1(w->metaObject()->className());
      // The window may be gone when the steps are over (the operator change
      // closes itself and is deleted while the cash opening comes up).
      const QPointer<QWidget> janela(w);
      Ativa(w);
      if (auto* d = qobject_cast<frmPagto*>(w)) {
        d->txtDinheiro->setFocus();
        d->txtDinheiro->selectAll();
        QTest::keyClicks(d->txtDinheiro, "50");
        QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
      } else if (auto* o = qobject_cast<frmOpcaoPagto*>(w)) {
        ClicaOpcao(o->OptDebitar);
        QTest::mouseClick(o->cmdConfirma, Qt::LeftButton);
      } else if (auto* c = qobject_cast<frmAbreCaixa*>(w)) {
        QTest::keyClicks(c->txtTroco, "25");
        QTest::mouseClick(c->cmdConfirma, Qt::LeftButton);
      } else if (auto* t = qobject_cast<frmTrocaUsuario*>(w)) {
        t->TX[0]->setFocus();
        QTest::keyClicks(t->TX[0], "joao");
        QTest::keyClick(t->TX[0], Qt::Key_Return);
        QTest::keyClicks(t->TX[1], "jj");
        QTest::mouseClick(t->BT, Qt::LeftButton);
      }
      if (janela && janela->isVisible()) janela->close();
    });
  }

 public:
  // Both desks open, the entry desk worked in last.
  void AbreBalcoes() {
    Tecla(Qt::Key_F4);
    Tecla(Qt::Key_F3);
    entrada = JanelaUnica<frmEntrada>::Atual();
    saida = JanelaUnica<frmSaida>::Atual();
    ASSERT_TRUE(entrada && saida);
    ASSERT_EQ(p->AreaMdi->activeSubWindow()->widget(), entrada);
  }
  // Goes back to the entry desk for the next vehicle.
  void VoltaAEntrada() {
    Ativa(p);
    QTest::mouseClick(entrada->cmdNovaEntrada, Qt::LeftButton);
    Processa();
  }
  // The exit desk shows the stay of the plate typed.
  void Placa(const QString& placa) {
    Ativa(p);
    QTest::mouseClick(saida->txtPlaca, Qt::LeftButton);
    QTest::keyClicks(saida->txtPlaca, placa);
    QTest::keyClick(saida->txtPlaca, Qt::Key_Tab);
    Processa();
  }
  // A menu command of the main window and the window it opened, active.
  template <class T>
  T* Menu(QAction* item) {
    Ativa(p);
    item->trigger();
    Processa();
    T* w = JanelaUnica<T>::Atual();
    if (w) {
      w->activateWindow();
      Processa();
    }
    return w;
  }

  frmEntrada* entrada = nullptr;
  frmSaida* saida = nullptr;
  QStringList modais;  // the modal windows shown, by class
};

// An entry, a paid exit and the way back: each desk's own text, with the
// count and the cash as the bookings left them.
TEST_F(Paineis, FollowTheDeskWorkedInAndShowTheHintsOnlyWhenNoDeskIsOpen) {
  EXPECT_EQ(Painel(), "(Cadastra Clientes - F2)(Entrada - F3)(Saida - F4)(Caixa - F5)(Consulta - F6)(Serviços - F9)");
  Tecla(Qt::Key_F3);
  entrada = JanelaUnica<frmEntrada>::Atual();
  ASSERT_NE(entrada, nullptr);
  EXPECT_EQ(Painel(), S(TextoEntrada(3, "150,00")));

  // A vehicle recorded at the desk.
  entrada->optAvulso->setFocus();
  for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), entrada->txtPlaca);
  QTest::keyClicks(entrada->txtPlaca, "NOV1234");
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Processa();
  ASSERT_EQ(Conexao.Valor("Select Count(*) From Movto Where Placa = 'NOV1234'").toInt(), 1);
  EXPECT_EQ(Painel(), S(TextoEntrada(4, "150,00")));

  // The exit desk opens over it; a paid exit of 3 h 10 min: 5,00 + 3 x 2,00.
  Tecla(Qt::Key_F4);
  saida = JanelaUnica<frmSaida>::Atual();
  ASSERT_NE(saida, nullptr);
  EXPECT_EQ(Painel(), S(TextoSaida(4)));
  Placa("AAA");
  QTest::mouseClick(saida->cmdConfirma, Qt::LeftButton);
  Processa();
  ASSERT_EQ(Conexao.Valor("Select Movimento From Caixa").toLongLong(), Moeda::DeReais(161).Raw());
  EXPECT_EQ(Painel(), S(TextoSaida(3)));

  // Back at the entry desk: its text, with the count and the cash as now.
  VoltaAEntrada();
  EXPECT_EQ(p->AreaMdi->activeSubWindow()->widget(), entrada);
  EXPECT_EQ(Painel(), S(TextoEntrada(3, "161,00")));
  // Into the exit desk again, then closed: the entry desk's text, not the hints.
  Ativa(p);
  QTest::mouseClick(saida->txtPlaca, Qt::LeftButton);
  Processa();
  EXPECT_EQ(Painel(), S(TextoSaida(3)));
  QTest::mouseClick(saida->cmdFecha, Qt::LeftButton);
  Processa();
  ASSERT_EQ(JanelaUnica<frmSaida>::Atual(), nullptr);
  EXPECT_EQ(Painel(), S(TextoEntrada(3, "161,00")));
  // The last desk closed: the hints.
  Ativa(p);
  QTest::mouseClick(entrada->cmdFecha, Qt::LeftButton);
  Processa();
  ASSERT_EQ(JanelaUnica<frmEntrada>::Atual(), nullptr);
  EXPECT_EQ(Painel(), "(Cadastra Clientes - F2) (Entrada - F3) (Saida - F4) (Caixa - F5) (Consulta - F6)");
}

// The other bookings that change the count or the cash, made with both desks
// open: right after each, the panel shows the desk worked in last; back at the
// entry desk, the count and the cash as the booking left them.
struct Reserva {
  const char* nome;
  std::function<void(Paineis*)> faz;
  QString depois;   // the panel right after the booking
  QString entrada;  // the panel back at the entry desk
};

void PrintTo(const Reserva& r, std::ostream* os) { *os << r.nome; }

class Reservas : public Paineis, public ::testing::WithParamInterface<Reserva> {};

TEST_P(Reservas, LeaveThePanelShowingTheTablesAsTheyAre) {
  const Reserva& r = GetParam();
  AbreBalcoes();
  ASSERT_EQ(Painel(), S(TextoEntrada(3, "150,00")));
  r.faz(this);
  EXPECT_EQ(Painel(), S(r.depois));
  VoltaAEntrada();
  EXPECT_EQ(Painel(), S(r.entrada));
}

// The exit desk's free exit of the monthly customer: the plate, "&Avulso".
void SaidaMensalista(Paineis* t) {
  t->Placa("MMM");
  QTest::mouseClick(t->saida->cmdConfirma, Qt::LeftButton);
  Processa();
}

// A monthly customer of the plate, paying 120,00 a month.
void Mensalista() {
  Conexao.Execute("Insert Into Mensalidades (Nome, Fone, Placa, Placa2, DataVencto, Pago, ValorMens, Status) "
                  "Values ('ANA', '3333-4444', 'ANA1234', '', ?, 'SIM', ?, 'ATIVO')",
                  {QDate(2026, 12, 10), Moeda::DeReais(120)});
}

frmBaixaMens* PagaMensalidade(Paineis* t) {
  Mensalista();
  auto* w = t->Menu<frmBaixaMens>(t->p->mnuBaixarMens);
  if (!w) return nullptr;
  const auto itens = w->List1->findItems("ANA", Qt::MatchExactly);
  if (itens.size() != 1) return nullptr;
  QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, w->List1->visualItemRect(itens[0]).center());
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  Processa();
  return w;
}

const Reserva kReservas[] = {
    {"SaidaGratisDoMensalista", SaidaMensalista, TextoSaida(2), TextoEntrada(2, "150,00")},
    {"DebitarEmConta",
     [](Paineis* t) {
       DadosPatio::CriaPedido("MMM3333", 17, 4, {{1, "LAVAGEM", Moeda::DeReais(25)}});
       SaidaMensalista(t);
       ASSERT_EQ(t->modais, QStringList{"frmOpcaoPagto"});
       ASSERT_EQ(Conexao.Valor("Select Count(*) From Movto Where ControleSaida = 0").toInt(), 2);
     },
     TextoSaida(2), TextoEntrada(2, "150,00")},
    {"SaidaDeConvenioCobrandoOExcedente",
     [](Paineis* t) {
       Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Periodo, ValorPeriodo, Status) "
                       "Values ('EMPRESA A', ?, '02:00', ?, 'ATIVO')",
                       {QDate(2026, 1, 5), Moeda::DeReais(10)});
       t->Placa("AAA");
       QTest::mouseClick(t->saida->cmdConv, Qt::LeftButton);
       Processa();
       frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
       ASSERT_NE(s, nullptr);
       QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
       Processa();
       frmSaidaConv* w = JanelaUnica<frmSaidaConv>::Atual();
       ASSERT_NE(w, nullptr);
       w->activateWindow();
       Processa();
       ASSERT_EQ(w->lstConv->count(), 1);
       QTest::mouseClick(w->lstConv->viewport(), Qt::LeftButton, {},
                         w->lstConv->visualItemRect(w->lstConv->item(0)).center());
       QTest::mouseClick(w->txtPagar, Qt::LeftButton);
       w->txtPagar->selectAll();
       QTest::keyClicks(w->txtPagar, "20,00");
       QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
       Processa();
       ASSERT_EQ(Conexao.Valor("Select Count(*) From MovConvenios").toInt(), 1);
     },
     TextoSaida(2), TextoEntrada(2, "170,00")},
    {"CancelamentoDeTicket",
     [](Paineis* t) {
       auto* w = t->Menu<frmCancelaTicket>(t->p->mnuCancelaTicket);
       ASSERT_NE(w, nullptr);
       QTest::mouseClick(w->txtPesquisa, Qt::LeftButton);
       QTest::keyClicks(w->txtPesquisa, "18");
       QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
       Processa();
     },
     TextoEntrada(2, "150,00"), TextoEntrada(2, "150,00")},
    {"EditorDoPatio",
     [](Paineis* t) {
       auto* w = t->Menu<frmPatio>(t->p->mnuEditaPatio);
       ASSERT_NE(w, nullptr);
       w->txtVeiculos->setFocus();
       w->txtVeiculos->selectAll();
       QTest::keyClicks(w->txtVeiculos, "9");
       QTest::mouseClick(w->cmdGravar, Qt::LeftButton);
       Processa();
     },
     // The editor closes itself after saving, and the main window makes the
     // window used before it, the entry desk, the active one: its text is shown.
     TextoEntrada(9, "150,00"), TextoEntrada(9, "150,00")},
    {"Retirada",
     [](Paineis* t) {
       auto* w = t->Menu<frmSangria>(t->p->mnuSangria);
       ASSERT_NE(w, nullptr);
       QTest::mouseClick(w->txtValor, Qt::LeftButton);
       QTest::keyClicks(w->txtValor, "30");
       QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
       Processa();
     },
     TextoEntrada(3, "120,00"), TextoEntrada(3, "120,00")},
    {"Suprimento",
     [](Paineis* t) {
       auto* w = t->Menu<frmSuprimento>(t->p->mnuSuprimento);
       ASSERT_NE(w, nullptr);
       QTest::mouseClick(w->txtValor, Qt::LeftButton);
       QTest::keyClicks(w->txtValor, "25,5");
       QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
       Processa();
     },
     TextoEntrada(3, "175,50"), TextoEntrada(3, "175,50")},
    {"Mensalidade", [](Paineis* t) { ASSERT_NE(PagaMensalidade(t), nullptr); }, TextoEntrada(3, "270,00"),
     TextoEntrada(3, "270,00")},
    {"CancelamentoDaMensalidade",
     [](Paineis* t) {
       frmBaixaMens* w = PagaMensalidade(t);
       ASSERT_NE(w, nullptr);
       ASSERT_EQ(Painel(), S(TextoEntrada(3, "270,00")));
       QTest::mouseClick(w->cmdCancelaLancto, Qt::LeftButton);
       Processa();
     },
     TextoEntrada(3, "150,00"), TextoEntrada(3, "150,00")},
    {"FaturaDeConvenio",
     [](Paineis* t) {
       Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Fone, DataVencto, Periodo, ValorPeriodo, Status) "
                       "Values ('PADARIA', ?, '3333-4444', ?, '02:00', ?, 'ATIVO')",
                       {QDate(2026, 1, 1), QDate(2027, 1, 31), Moeda::DeReais(10)});
       const qint64 conv = Conexao.Valor("Select last_insert_rowid()").toLongLong();
       for (int i = 0; i < 3; ++i)
         Conexao.Execute("Insert Into MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, "
                         "Saida, Permanencia, Excedente, CodConvenio, Status) "
                         "Values (?, 'PADARIA', '02:00', ?, ?, 'CNV0001', 'GOL', ?, ?, '01:30', '00:00', ?, 0)",
                         {QDate(2026, 12, 10), Moeda::DeReais(10), 101 + i, Hoje(8, 5), Hoje(9, 35),
                          static_cast<long long>(conv)});
       auto* w = t->Menu<frmBaixaConv>(t->p->mnuBaixaConv);
       ASSERT_NE(w, nullptr);
       w->Timer1_Timer();  // 300 ms after opening
       Processa();
       QTest::mouseClick(w->cmdBaixar, Qt::LeftButton);
       Processa();
     },
     TextoEntrada(3, "180,00"), TextoEntrada(3, "180,00")},
    {"AberturaDoCaixa",
     [](Paineis*) {
       auto* w = JanelaUnica<frmAbreCaixa>::Obtem();
       w->show();
       Ativa(w);
       QTest::keyClicks(w->txtTroco, "40");
       QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
       Processa();
     },
     TextoEntrada(3, "40,00"), TextoEntrada(3, "40,00")},
    {"TrocaDeOperador",
     [](Paineis* t) {
       Conexao.Execute("Insert Into Acesso (Usuario, Senha, TipoAcesso) Values ('JOAO', ?, 'TOTAL')",
                       {CriptoSenha::CriptografaSenha("JJ")});
       t->p->mnuTrocaUsuario->trigger();
       Processa();
       ASSERT_EQ(Conexao.Valor("Select Group_Concat(Operador) From Caixa").toString(), "JOAO");
     },
     TextoEntrada(3, "25,00"), TextoEntrada(3, "25,00")},
};

INSTANTIATE_TEST_SUITE_P(Tabela, Reservas, ::testing::ValuesIn(kReservas),
                         [](const auto& info) { return std::string(info.param.nome); });
}  // namespace
