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

namespace ModeloPagina {
namespace {
QFont::StyleHint Familia(const QString& nome) {
  const QString n = nome.toLower();
  if (n.contains(QLatin1String("serif")) && !n.contains(QLatin1String("sans"))) return QFont::Serif;
  if (n.contains(QLatin1String("cooper")) || n.contains(QLatin1String("times"))) return QFont::Serif;
  if (n.contains(QLatin1String("courier"))) return QFont::Monospace;
  return QFont::SansSerif;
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

Medidas MedidasReais() {
  // Metrics are made once per font, and the width of a text once per font and
  // text: a long report measures the same operators, kinds and colours on
  // every line.
  struct Cache {
    std::vector<std::pair<Fonte, QFontMetricsF>> fontes;
    std::vector<QHash<QString, qreal>> larguras;
    int De(const Fonte& f) {
      for (int i = 0; i < static_cast<int>(fontes.size()); ++i)
        if (fontes[i].first == f) return i;
      fontes.emplace_back(f, QFontMetricsF(FonteQt(f)));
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
  m.larguraMedia = [cache](const Fonte& f) { return cache->fontes[cache->De(f)].second.averageCharWidth(); };
  m.larguraTexto = [cache](const Fonte& f, const QString& t) { return cache->Largura(f, t); };
  m.alturaLinha = [cache](const Fonte& f) { return cache->fontes[cache->De(f)].second.height(); };
  return m;
}

void Desenha(QPainter& p, const Pagina& pagina) {
  for (const Item& i : pagina.itens) {
    switch (i.tipo) {
      case Tipo::Texto:
        if (i.texto.isEmpty()) break;
      {
        QFont fonte = FonteQt(i.fonte);
        if (i.recorta && i.ret.width() > 0) {
          // A stand-in font wider than the one the layout was drawn for is
          // narrowed to fit the box, so the text keeps its place and shows whole.
          const qreal largura = QFontMetricsF(fonte).horizontalAdvance(i.texto);
          if (largura > i.ret.width())
            fonte.setStretch(std::max(50, static_cast<int>(std::floor(100.0 * i.ret.width() / largura))));
        }
        p.setFont(fonte);
        p.setPen(i.cor);
      }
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

void Imprime(QPrinter& impressora, const Documento& doc, int de, int ate) {
  const int total = static_cast<int>(doc.paginas.size());
  if (de < 1) de = 1;
  if (ate <= 0 || ate > total) ate = total;
  AplicaMargens(impressora, doc);
  const QString arquivo = impressora.outputFileName();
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
}
}  // namespace ModeloPagina
