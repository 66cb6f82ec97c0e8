// Writes a Part 21 file of realistic shape: a B-rep part with points, directions, placements,
// curves, edges, loops and faces, units as complex instances, a product structure, forward
// references and records written over several lines, as CAD systems write them.
//   gen_step COUNT OUTPUT [--lf]    (COUNT instances; --lf writes bare line feeds)
//   gen_step --long-record BYTES OUTPUT
//                                   (one record of about BYTES bytes on one line: references,
//                                   strings holding "(", "," and ";", and numbers, among a few
//                                   small records)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int LongRecord(long bytes, const char* path) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out || bytes < 1) {
    std::fprintf(stderr, "cannot write %s (or BYTES below 1)\n", path);
    return 1;
  }
  std::fputs(
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('one long record'),'2;1');\r\n"
      "FILE_NAME('long.stp','2026-12-14T12:00:00',('bench'),('Acme, Inc.'),'','','');\r\n"
      "FILE_SCHEMA(('IFC4'));\r\nENDSEC;\r\nDATA;\r\n#1=IFCOWNERHISTORY('long',(",
      out);
  std::string record;
  for (long k = 0; static_cast<long>(record.size()) < bytes; ++k) {
    char piece[96];
    std::snprintf(piece, sizeof piece, "#%ld,'Part (%ld), rev. A; ok',%ld.25,", 2 + k % 1000, k,
                  k % 977);
    record += piece;
    if (record.size() >= (std::size_t{1} << 20)) {
      std::fwrite(record.data(), 1, record.size(), out);
      bytes -= static_cast<long>(record.size());
      record.clear();
    }
  }
  std::fwrite(record.data(), 1, record.size(), out);
  std::fputs("$));\r\n", out);
  for (int k = 2; k < 1002; ++k) std::fprintf(out, "#%d=IFCLABEL('label %d');\r\n", k, k);
  std::fputs("ENDSEC;\r\nEND-ISO-10303-21;\r\n", out);
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--long-record") == 0)
    return LongRecord(std::atol(argv[2]), argv[3]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: gen_step COUNT OUTPUT [--lf]\n");
    return 2;
  }
  const long count = std::atol(argv[1]);
  const bool lf = argc > 3 && std::strcmp(argv[3], "--lf") == 0;
  const char* eol = lf ? "\n" : "\r\n";
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out || count < 20) {
    std::fprintf(stderr, "cannot write %s (or COUNT below 20)\n", argv[2]);
    return 1;
  }
  auto line = [&](const std::string& text) { std::fprintf(out, "%s%s", text.c_str(), eol); };
  line("ISO-10303-21;");
  line("HEADER;");
  line("FILE_DESCRIPTION(('generated bench part'),'2;1');");
  line("FILE_NAME('bench.stp','2026-12-13T12:00:00',('bench'),('Quorvel'),");
  line("  'gen_step 1','gen_step','');");
  line("FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));");
  line("ENDSEC;");
  line("DATA;");
  char buf[512];
  // Every call below passes a literal format; the lambda only forwards it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  auto rec = [&](long id, const char* fmt, auto... args) {
    int n = std::snprintf(buf, sizeof buf, "#%ld=", id);
    std::snprintf(buf + n, sizeof buf - n, fmt, args...);
    line(buf);
  };
#pragma GCC diagnostic pop
  // Units and context first, the way most writers start.
  rec(1, "APPLICATION_CONTEXT('automotive design');");
  rec(2, "PRODUCT_CONTEXT('',#1,'mechanical');");
  rec(3, "PRODUCT('part','part','',(#2));");
  rec(4, "PRODUCT_DEFINITION_FORMATION('','',#3);");
  rec(5, "PRODUCT_DEFINITION_CONTEXT('part definition',#1,'design');");
  rec(6, "PRODUCT_DEFINITION('design','',#4,#5);");
  rec(7, "PRODUCT_DEFINITION_SHAPE('','',#6);");
  line("#8=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));");
  line("#9=(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.));");
  line("#10=(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT());");
  rec(11, "UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07),#8,'distance_accuracy_value','');");
  line("#12=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#11))");
  line("GLOBAL_UNIT_ASSIGNED_CONTEXT((#8,#9,#10))REPRESENTATION_CONTEXT('',''));");
  rec(13, "SHAPE_DEFINITION_REPRESENTATION(#7,#14);");
  rec(14, "ADVANCED_BREP_SHAPE_REPRESENTATION('',(#15,#16),#12);");
  rec(15, "AXIS2_PLACEMENT_3D('',#17,#18,#19);");
  rec(16, "MANIFOLD_SOLID_BREP('',#20);");
  rec(17, "CARTESIAN_POINT('',(0.,0.,0.));");
  rec(18, "DIRECTION('',(0.,0.,1.));");
  rec(19, "DIRECTION('',(1.,0.,0.));");
  rec(20, "CLOSED_SHELL('',(#%ld,#%ld));", count - 1, count);
  // The bulk: repeating groups of geometry and topology, each referring to its neighbours.
  long id = 21;
  double x = 0.0;
  while (id + 12 <= count - 2) {
    const long b = id;
    x += 1.25;
    rec(b, "CARTESIAN_POINT('Control Point',(%.14f,%.14f,%.14f));", x * 1.0001, x * 0.5131,
        -x * 0.2579);
    rec(b + 1, "CARTESIAN_POINT('Control Point',(%.14f,%.14f,%.14f));", x + 10.0137, x * 0.5071,
        2.5);
    rec(b + 2, "DIRECTION('NONE',(0.70710678118655,0.,0.70710678118655));");
    rec(b + 3, "VECTOR('NONE',#%ld,10.01372294451875);", b + 2);
    rec(b + 4, "LINE('NONE',#%ld,#%ld);", b, b + 3);
    rec(b + 5, "VERTEX_POINT('NONE',#%ld);", b);
    rec(b + 6, "VERTEX_POINT('NONE',#%ld);", b + 1);
    rec(b + 7, "EDGE_CURVE('Edge Curve',#%ld,#%ld,#%ld,.T.);", b + 5, b + 6, b + 4);
    rec(b + 8, "ORIENTED_EDGE('Oriented Edge',*,*,#%ld,.F.);", b + 7);
    rec(b + 9, "EDGE_LOOP('NONE',(#%ld,#%ld));", b + 8, b + 8);
    rec(b + 10, "FACE_OUTER_BOUND('NONE',#%ld,.T.);", b + 9);
    rec(b + 11,
        "B_SPLINE_SURFACE_WITH_KNOTS('NONE',1,1,((#%ld,#%ld),(#%ld,#%ld)),.UNSPECIFIED.,.F.,.F.,"
        ".F.,(2,2),(2,2),(0.,%.14f),(0.,%.14f),.UNSPECIFIED.);",
        b, b + 1, b + 1, b, x * 0.0731, x * 0.0417);
    // A face written over two lines, with a forward reference.
    std::snprintf(buf, sizeof buf, "#%ld=ADVANCED_FACE('PartBody face %ld',(#%ld),", b + 12, b,
                  b + 10);
    line(buf);
    std::snprintf(buf, sizeof buf, "  #%ld,.T.);", b + 11);
    line(buf);
    id += 13;
  }
  while (id <= count - 2) {
    rec(id, "CARTESIAN_POINT('',(1.,2.,3.));");
    ++id;
  }
  rec(count - 1, "OPEN_SHELL('',(#%ld));", count - 2 > 20 ? count - 3 : 17L);
  rec(count, "OPEN_SHELL('',(#%ld));", count - 2 > 20 ? count - 4 : 17L);
  line("ENDSEC;");
  line("END-ISO-10303-21;");
  return std::fclose(out) == 0 ? 0 : 1;
}
