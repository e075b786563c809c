#include "ModeloPagina.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <cmath>
#include <memory>
#include <vector>

#include "ModArquivoBanco.h"

namespace ModeloPagina {
namespace {
QFont::StyleHint Familia(const QString& nome) {
  const QString n = nome.toLower();
  if (n.contains(QLatin1String("serif")) && !n.contains(QLatin1String("sans"))) return QFont::Serif;
  if (n.contains(QLatin1String("cooper")) || n.contains(QLatin1String("times"))) return QFont::Serif;
  if (n.contains(QLatin1String("courier"))) return QFont::Monospace;
  return QFont::SansSerif;
}

// The average character width the column stops are counted in, as the
// printer's text metrics gave it for the layouts' TrueType fonts: the
// lower-case letters and the blank weighted by how often they occur in
// English text (per thousand). Qt's averageCharWidth reads the font's own
// table instead, which newer fonts fill with the mean of all their glyphs:
// Liberation Sans there has 1187/2048 em against Arial's 904, and the last
// columns of the movement report would fall off the page. Weighted, Liberation
// Sans gives Arial's 904 exactly.
qreal LarguraMediaPonderada(const QFontMetricsF& m) {
  static const int pesos[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2, 166};
  qreal soma = 0;
  for (int i = 0; i < 26; ++i) soma += pesos[i] * m.horizontalAdvance(QChar(u'a' + i));
  soma += pesos[26] * m.horizontalAdvance(QChar(u' '));
  return soma / 1000.0;
}

int Alinha(Alinhamento a) {
  switch (a) {
    case Alinhamento::Centro: return Qt::AlignHCenter;
    case Alinhamento::Direita: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}
}  // namespace

QFont FonteQt(const Fonte& f) {
  QFont q(f.nome);
  q.setStyleHint(Familia(f.nome));
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pontos * kTwipsPorPonto))));
  q.setBold(f.negrito);
  q.setHintingPreference(QFont::PreferNoHinting);
  return q;
}

QFont FonteDesenhada(const Item& i) {
  QFont fonte = FonteQt(i.fonte);
  if (i.tipo != Tipo::Texto || !i.recorta || i.ret.width() <= 0 || i.texto.isEmpty()) return fonte;
  const QFontMetricsF medida(fonte);
  const qreal largura = medida.horizontalAdvance(i.texto);
  if (largura <= i.ret.width()) return fonte;
  // Narrowed, the text leaves a blank's width of its box free, so it does
  // not run into the text of the box beside it (the layouts put boxes edge
  // to edge).
  const qreal alvo = std::max<qreal>(1, i.ret.width() - medida.horizontalAdvance(QLatin1Char(' ')));
  // The narrowed width is not exactly proportional to the stretch (glyphs
  // are placed on whole units), so it is measured again at every step.
  constexpr int kMinimo = 50;
  int estreito = std::max(kMinimo, static_cast<int>(std::floor(100.0 * alvo / largura)));
  for (;;) {
    fonte.setStretch(estreito);
    if (estreito <= kMinimo || QFontMetricsF(fonte).horizontalAdvance(i.texto) <= alvo) return fonte;
    --estreito;
  }
}

bool Estreitado(const Item& i) { return FonteDesenhada(i).stretch() != FonteQt(i.fonte).stretch(); }

Medidas MedidasReais() {
  // Metrics are made once per font, and the width of a text once per font and
  // text: a long report measures the same operators, kinds and colours on
  // every line.
  struct Cache {
    std::vector<std::pair<Fonte, QFontMetricsF>> fontes;
    std::vector<qreal> medias;
    std::vector<QHash<QString, qreal>> larguras;
    int De(const Fonte& f) {
      for (int i = 0; i < static_cast<int>(fontes.size()); ++i)
        if (fontes[i].first == f) return i;
      fontes.emplace_back(f, QFontMetricsF(FonteQt(f)));
      medias.push_back(LarguraMediaPonderada(fontes.back().second));
      larguras.emplace_back();
      return static_cast<int>(fontes.size()) - 1;
    }
    qreal Largura(const Fonte& f, const QString& t) {
      const int i = De(f);
      QHash<QString, qreal>& h = larguras[i];
      if (const auto it = h.constFind(t); it != h.constEnd()) return *it;
      const qreal l = fontes[i].second.horizontalAdvance(t);
      if (h.size() < 20000) h.insert(t, l);
      return l;
    }
  };
  auto cache = std::make_shared<Cache>();
  Medidas m;
  m.larguraMedia = [cache](const Fonte& f) { return cache->medias[cache->De(f)]; };
  m.larguraTexto = [cache](const Fonte& f, const QString& t) { return cache->Largura(f, t); };
  m.alturaLinha = [cache](const Fonte& f) { return cache->fontes[cache->De(f)].second.height(); };
  return m;
}

void Desenha(QPainter& p, const Pagina& pagina) {
  for (const Item& i : pagina.itens) {
    switch (i.tipo) {
      case Tipo::Texto:
        if (i.texto.isEmpty()) break;
        // A text its box is too small for is narrowed to fit, so it keeps
        // its place and shows whole.
        p.setFont(FonteDesenhada(i));
        p.setPen(i.cor);
        p.drawText(QRectF(i.ret),
                   Alinha(i.alinhamento) | Qt::AlignTop | Qt::TextSingleLine | (i.recorta ? 0 : Qt::TextDontClip),
                   i.texto);
        break;
      case Tipo::Linha: {
        QPen pen(i.cor);
        pen.setWidth(15);  // one screen pixel
        p.setPen(pen);
        p.drawLine(QPointF(i.ret.left(), i.ret.top()), QPointF(i.ret.left() + i.ret.width(), i.ret.top()));
        break;
      }
      case Tipo::Retangulo: p.fillRect(QRectF(i.ret), i.cor); break;
    }
  }
}

void AplicaMargens(QPrinter& impressora, const Documento& doc) {
  if (!doc.margens) return;
  const Margens& m = *doc.margens;
  const double pt = kTwipsPorPonto;
  impressora.setFullPage(false);
  impressora.setPageMargins(QMarginsF(m.esquerda / pt, m.topo / pt, m.direita / pt, m.base / pt),
                            QPageLayout::Point);
}

bool Imprime(QPrinter& impressora, const Documento& doc, int de, int ate) {
  const QString arquivo = impressora.outputFileName();
  if (!arquivo.isEmpty() && !ModArquivoBanco::DestinoLivre(arquivo, QStringLiteral("Atenção"))) return false;
  const int total = static_cast<int>(doc.paginas.size());
  if (de < 1) de = 1;
  if (ate <= 0 || ate > total) ate = total;
  AplicaMargens(impressora, doc);
  auto descarta = [&](const char* motivo) {
    impressora.abort();
    if (!arquivo.isEmpty()) QFile::remove(arquivo);
    throw ErroImpressao(motivo);
  };
  if (!arquivo.isEmpty()) {
    // The file is made owner-only before anything of the report is in it.
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      f.close();
    }
  }
  QPainter p;
  if (!p.begin(&impressora)) descarta("a impressora não pôde começar o documento");
  const double escala = impressora.resolution() / 1440.0;
  p.scale(escala, escala);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int n = de; n <= ate; ++n) {
    if (n > de && !impressora.newPage()) {
      p.end();
      descarta("a impressora não aceitou uma nova página");
    }
    Desenha(p, doc.paginas[n - 1]);
  }
  if (!p.end()) descarta("a impressora não terminou o documento");
  // A file printed to holds the report's data: readable by its owner only.
  if (!arquivo.isEmpty()) QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
  return true;
}
}  // namespace ModeloPagina
