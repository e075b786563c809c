#include "frmPatio.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "AuxJanelas.h"
#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "EntradaTexto.h"
#include "Foco.h"
#include "GravaErros.h"
#include "PainelPatio.h"

using Dialogos::Twips;

frmPatio::frmPatio() {
  AuxJanelas::Moldura(this, QStringLiteral("Veiculos atuais no patio"), false);

  txtVeiculos = new QLineEdit(this);
  txtVeiculos->setAlignment(Qt::AlignCenter);
  EntradaTexto::Aplica(txtVeiculos, {.aceita = EntradaTexto::DigitoOuBranco});  // as typed
  Dialogos::PintaVerde(txtVeiculos);
  cmdGravar = new QPushButton(QStringLiteral("&Editar"), this);
  cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdGravar);
  botoes->addWidget(cmdSair);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(txtVeiculos);
  tudo->addLayout(botoes);
  setTabOrder(txtVeiculos, cmdGravar);
  setTabOrder(cmdGravar, cmdSair);

  connect(cmdGravar, &QPushButton::clicked, this, [this] { cmdGravar_Click(); });
  connect(cmdSair, &QPushButton::clicked, this, [this] { close(); });
  txtVeiculos->installEventFilter(this);
  vista_.DefineCaixas({txtVeiculos}, {QStringLiteral("Veiculos atuais no patio")});
  volta_.Define(this, [this] { VoltaAoPatio(); });
  Form_Load();
}

QString frmPatio::ContagemGuardada() { return QString::number(PainelPatio::VeiculosNoPatio()); }

void frmPatio::VoltaAoPatio() {
  if (ocupado_ || vista_.Vazio() || !Conexao.Aberta()) return;
  // Nothing over the window being brought forward: a count that cannot be
  // read leaves the box as it was, the error goes to the log only.
  GravaErros::Protege(QStringLiteral("Veiculos no patio mostrados novamente"), {},
                      [this] { vista_.Atualiza({ContagemGuardada()}); });
}

void frmPatio::Form_Load() {
  move(Twips(4000), Twips(10));
  setFixedSize(sizeHint());  // fixed border: as large as its controls need
  try {
    vista_.Mostra({ContagemGuardada()});
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Abertura da tela veiculos patio"),
                          QStringLiteral("Verifique evento editar veiculos patio"));
  }
  txtVeiculos->setFocus();
  txtVeiculos->selectAll();
}

std::optional<qint16> frmPatio::LeContagem(const QString& texto) {
  static const QRegularExpression numero(QStringLiteral("^ *([0-9]+) *$"));
  const auto m = numero.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const qint16 n = m.captured(1).toShort(&ok);
  return ok ? std::optional<qint16>(n) : std::nullopt;
}

void frmPatio::cmdGravar_Click() {
  if (txtVeiculos->text().isEmpty()) return;
  const Cadastros::Ocupada ocupada(this, ocupado_);
  try {
    // The count stored now: a box left as shown takes it; a count typed while
    // the stored one moved (a vehicle came in or left meanwhile) is refused,
    // the stored count shown in its place, so the operator counts again.
    const QString guardada = ContagemGuardada();
    const Cadastros::RegistroMostrado::Confronto c = vista_.Confronta({guardada});
    if (!c.conflitos.isEmpty()) {
      Cadastros::FocoParaRedigitar(vista_.Recusa({guardada}, c.conflitos));
      return;
    }
    // A text that is no count the column can hold fails as a typed value
    // that does not convert.
    const auto n = LeContagem(txtVeiculos->text());
    if (!n) throw ErroBanco(13, QStringLiteral("Tipo incompatível"), TituloAplicacao());
    // The count and the stays it closes are stored together.
    Transacao t(Conexao);
    Conexao.Execute(QStringLiteral("Update Contador Set VeiculosPatio = ?"), {*n});
    if (*n == 0) {
      // An empty yard: no stay stays open and no space stays taken.
      Conexao.Execute(QStringLiteral("Update Movto Set ControleSaida = ?"), {true});
      Conexao.Execute(QStringLiteral("Update Vagas Set Status = ?"), {false});
    }
    t.Confirma();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Botão editar na tela veiculos patio"),
                          QStringLiteral("Verifique evento editar veiculos patio"));
    return;
  }
  MsgBox(QStringLiteral("Numeros de veiculos no patio modificado"), Icone::Informacao, QStringLiteral("Atenção"));
  close();
}

bool frmPatio::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == txtVeiculos) {
    if (ev->type() == QEvent::FocusIn) {
      // Entering the box selects the count; coming back from another window
      // leaves the caret and the selection as they were.
      if (Foco::Chegada(ev)) GravaErros::SelecionaTexto(txtVeiculos);
    } else if (ev->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(ev);
      if (!AuxJanelas::EhCaractere(k)) return false;
      if (k->key() == Qt::Key_Backspace) {
        txtVeiculos->clear();
        return true;
      }
      const QChar c = k->text().at(0);
      return !(c.isDigit() || c == QLatin1Char(' '));
    }
  }
  return QWidget::eventFilter(obj, ev);
}
