#include "Caixas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <vector>

#include "Janelas.h"

namespace {
RoteiroCaixas* g_roteiro = nullptr;
unsigned long long g_mostradas = 0;
std::function<void(const CaixaMostrada&)> g_observador;

// While a box is open, no widget outside it is deleted: a window that closes
// itself meanwhile (a countdown ending, a timer) is hidden at once but deleted
// only after the box has been answered, so the code that opened the box never
// returns into a destroyed window, and the box is never destroyed under its
// own loop. Each open box keeps one of these; nested boxes nest them.
class AdiaExclusoes : public QObject {
 public:
  explicit AdiaExclusoes(QWidget* caixa) : caixa_(caixa) { qApp->installEventFilter(this); }
  ~AdiaExclusoes() override {
    qApp->removeEventFilter(this);
    for (const QPointer<QObject>& o : adiadas_)
      if (o) o->deleteLater();
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::DeferredDelete || !o->isWidgetType()) return false;
    if (caixa_ && (o == caixa_ || caixa_->isAncestorOf(static_cast<QWidget*>(o)))) return false;
    adiadas_.emplace_back(o);
    return true;
  }

 private:
  QPointer<QWidget> caixa_;
  std::vector<QPointer<QObject>> adiadas_;
};

// Runs a box made on the heap over the active window. Returns its result, or
// nothing when the box was destroyed before it was answered.
// The keyboard goes back to the window that showed the box once it is
// answered, whatever that window is (see Janelas::DevolveTeclado).
std::optional<int> Executa(QDialog* caixa) {
  QPointer<QDialog> guarda(caixa);
  const QPointer<QWidget> dono(caixa->parentWidget());
  int r = 0;
  // The windows under the box are painted again as it closes, before the code
  // that asked goes on: a pause or a printout right after the answer would
  // leave the box drawn over them.
  Janelas::RepintaAoEsconder(caixa);
  {
    AdiaExclusoes adia(caixa);
    r = caixa->exec();
  }
  Janelas::DevolveTeclado(dono, guarda);
  if (!guarda) return std::nullopt;
  delete caixa;
  return r;
}

Resposta RespostaPadrao(Botoes b) {
  switch (b) {
    case Botoes::SimNao:
    case Botoes::SimNaoCancelar: return Resposta::Sim;
    case Botoes::AbortarRepetirIgnorar: return Resposta::Abortar;
    case Botoes::RepetirCancelar: return Resposta::Repetir;
    default: return Resposta::OK;
  }
}

Resposta DeTexto(const QString& t, Botoes b) {
  if (t == "Sim") return Resposta::Sim;
  if (t == "Nao" || t == "Não") return Resposta::Nao;
  if (t == "Cancelar") return Resposta::Cancelar;
  if (t == "OK") return Resposta::OK;
  return RespostaPadrao(b);
}
}  // namespace

QString TituloAplicacao() { return QStringLiteral("Cantiluz"); }

unsigned long long CaixasMostradas() { return g_mostradas; }

RoteiroCaixas::RoteiroCaixas() : anterior_(g_roteiro) { g_roteiro = this; }
RoteiroCaixas::~RoteiroCaixas() { g_roteiro = anterior_; }
RoteiroCaixas* RoteiroCaixas::Atual() { return g_roteiro; }

QStringList RoteiroCaixas::Textos() const {
  QStringList l;
  for (const auto& c : mostradas_) l << c.texto;
  return l;
}

Resposta RoteiroCaixas::ProximaResposta(const CaixaMostrada& c) {
  mostradas_.push_back(c);
  if (aoMostrar)
    if (auto r = aoMostrar(c)) return DeTexto(*r, c.botoes);
  if (respostas_.empty()) return RespostaPadrao(c.botoes);
  Resposta r = respostas_.front();
  respostas_.pop_front();
  return r;
}

QString RoteiroCaixas::ProximoTexto(const CaixaMostrada& c) {
  mostradas_.push_back(c);
  if (aoMostrar)
    if (auto r = aoMostrar(c)) return *r;
  if (textos_.empty()) return {};
  QString t = textos_.front();
  textos_.pop_front();
  return t;
}

void DefineObservadorCaixas(std::function<void(const CaixaMostrada&)> observador) {
  g_observador = std::move(observador);
}

Resposta MsgBox(const QString& texto, Icone icone, const QString& titulo, Botoes botoes, BotaoPadrao padrao) {
  ++g_mostradas;
  if (g_roteiro || g_observador) {
    CaixaMostrada c;
    c.texto = texto;
    c.titulo = titulo;
    c.icone = icone;
    c.botoes = botoes;
    c.botaoPadrao = padrao;
    if (g_observador) g_observador(c);
    if (g_roteiro) return g_roteiro->ProximaResposta(c);
  }
  auto* caixa = new QMessageBox(QApplication::activeWindow());
  QMessageBox& box = *caixa;
  // Texts are plain: a typed value that looks like markup is shown as typed.
  // A line ends with CR LF in the program's texts; the label breaks on LF.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setWindowTitle(titulo);
  switch (icone) {
    case Icone::Critico: box.setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: box.setIcon(QMessageBox::Question); break;
    case Icone::Exclamacao: box.setIcon(QMessageBox::Warning); break;
    case Icone::Informacao: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  // Each answer has its access letter, as the old platform's boxes had: the
  // letter alone answers ("continua S/N ?" is answered with S or N), with or
  // without Alt.
  struct B { QMessageBox::StandardButton qt; Resposta r; QString rotulo; };
  std::vector<B> bs;
  switch (botoes) {
    case Botoes::OK: bs = {{QMessageBox::Ok, Resposta::OK, "OK"}}; break;
    case Botoes::OKCancelar: bs = {{QMessageBox::Ok, Resposta::OK, "OK"}, {QMessageBox::Cancel, Resposta::Cancelar, "Cancelar"}}; break;
    case Botoes::AbortarRepetirIgnorar:
      bs = {{QMessageBox::Abort, Resposta::Abortar, "&Anular"}, {QMessageBox::Retry, Resposta::Repetir, "&Repetir"}, {QMessageBox::Ignore, Resposta::Ignorar, "&Ignorar"}};
      break;
    case Botoes::SimNaoCancelar:
      bs = {{QMessageBox::Yes, Resposta::Sim, "&Sim"}, {QMessageBox::No, Resposta::Nao, "&Não"}, {QMessageBox::Cancel, Resposta::Cancelar, "Cancelar"}};
      break;
    case Botoes::SimNao: bs = {{QMessageBox::Yes, Resposta::Sim, "&Sim"}, {QMessageBox::No, Resposta::Nao, "&Não"}}; break;
    case Botoes::RepetirCancelar: bs = {{QMessageBox::Retry, Resposta::Repetir, "&Repetir"}, {QMessageBox::Cancel, Resposta::Cancelar, "Cancelar"}}; break;
  }
  QMessageBox::StandardButtons todos;
  for (const auto& b : bs) todos |= b.qt;
  box.setStandardButtons(todos);
  for (const auto& b : bs) box.button(b.qt)->setText(b.rotulo);
  const size_t indicePadrao = static_cast<size_t>(padrao);
  box.setDefaultButton(bs.at(indicePadrao < bs.size() ? indicePadrao : 0).qt);
  const Resposta padraoFechar = [&]() {
    // Closing the box with Esc or the title bar answers Cancel where there is one.
    for (const auto& b : bs)
      if (b.r == Resposta::Cancelar || b.r == Resposta::Nao) return b.r;
    return bs.front().r;
  }();
  const std::optional<int> resultado = Executa(caixa);
  if (!resultado) return padraoFechar;
  const int r = *resultado;
  for (const auto& b : bs)
    if (r == b.qt) return b.r;
  return padraoFechar;
}

QString InputBox(const QString& pergunta, const QString& titulo, const QString& padrao) {
  ++g_mostradas;
  if (g_roteiro || g_observador) {
    CaixaMostrada c;
    c.entrada = true;
    c.texto = pergunta;
    c.titulo = titulo;
    c.padrao = padrao;
    if (g_observador) g_observador(c);
    if (g_roteiro) return g_roteiro->ProximoTexto(c);
  }
  auto* dialogo = new QInputDialog(QApplication::activeWindow());
  QInputDialog& d = *dialogo;
  d.setWindowTitle(titulo);
  d.setLabelText(QString(pergunta).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // The question is plain text, whatever characters it holds.
  for (QLabel* l : d.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
  d.setTextValue(padrao);
  d.setOkButtonText("OK");
  d.setCancelButtonText("Cancelar");
  QString texto;
  QObject::connect(dialogo, &QInputDialog::textValueChanged, dialogo, [&texto](const QString& t) { texto = t; });
  texto = padrao;
  const std::optional<int> r = Executa(dialogo);
  if (!r || *r != QDialog::Accepted) return {};
  return texto;
}
