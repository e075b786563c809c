#include "PainelPatio.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ConectaADO.h"
#include "GravaErros.h"
#include "Janelas.h"

namespace PainelPatio {
namespace {
struct Balcao {
  QPointer<QWidget> janela;
  std::function<QString()> texto;
};

// The open desks, the one worked in last first.
std::vector<Balcao>& Abertos() {
  static std::vector<Balcao> v;
  return v;
}

// A desk deleted without being closed (the program's end, a test's tear-down)
// simply leaves the list.
void EsqueceApagados() {
  std::erase_if(Abertos(), [](const Balcao& b) { return b.janela.isNull(); });
}

bool Contem(const Balcao& b, const QWidget* w) { return w && (b.janela == w || b.janela->isAncestorOf(w)); }

// Takes a copy: the list may change while the text is worked out.
void Mostra(const Balcao b) {
  // Leaving the program closes the database before its last boxes (the
  // compaction's, a failed copy's message) close and give the focus back to a
  // desk: there is nothing to read then, and reading would log an error of a
  // closed connection though nothing failed. The panel stays as it was.
  if (!Conexao.Aberta()) return;
  // A table that cannot be read leaves the panel as it was; the error goes to
  // the log only, the attendant's work goes on.
  GravaErros::Protege(QStringLiteral("Painel de veículos no pátio"), {},
                      [&] { Janelas::DefinePainel(2, b.texto()); });
}

// The focus coming into a desk from outside it (another window, another
// desk, a dialog that closed) makes that desk the current one, its text
// worked out afresh. Moves inside the desk read nothing.
void FocoMudou(QWidget* antes, QWidget* agora) {
  if (!agora) return;
  EsqueceApagados();
  std::vector<Balcao>& v = Abertos();
  const auto it = std::find_if(v.begin(), v.end(), [agora](const Balcao& b) { return Contem(b, agora); });
  if (it == v.end() || Contem(*it, antes)) return;
  std::rotate(v.begin(), it, it + 1);
  Mostra(v.front());
}

void Instala() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  QObject::connect(qApp, &QApplication::focusChanged, qApp, &FocoMudou);
  Conexao.DefineAposConfirmar(&Atualiza);
}
}  // namespace

qint64 VeiculosNoPatio() {
  return Conexao.Valor(QStringLiteral("Select VeiculosPatio From Contador Order By rowid Limit 1")).toLongLong();
}

QString DicaInicial() {
  return QStringLiteral(
      "(Cadastra Clientes - F2)(Entrada - F3)(Saida - F4)(Caixa - F5)(Consulta - F6)(Serviços - F9)");
}

QString Dica() {
  return QStringLiteral("(Cadastra Clientes - F2) (Entrada - F3) (Saida - F4) (Caixa - F5) (Consulta - F6)");
}

void Abre(QWidget* balcao, std::function<QString()> texto) {
  Instala();
  EsqueceApagados();
  std::vector<Balcao>& v = Abertos();
  std::erase_if(v, [balcao](const Balcao& b) { return b.janela == balcao; });
  v.insert(v.begin(), Balcao{balcao, std::move(texto)});
  Mostra(v.front());
}

void Fecha(QWidget* balcao) {
  EsqueceApagados();
  std::vector<Balcao>& v = Abertos();
  std::erase_if(v, [balcao](const Balcao& b) { return b.janela == balcao; });
  if (v.empty())
    Janelas::DefinePainel(2, Dica());
  else
    Mostra(v.front());
}

void Atualiza() {
  EsqueceApagados();
  if (!Abertos().empty()) Mostra(Abertos().front());
}
}  // namespace PainelPatio
