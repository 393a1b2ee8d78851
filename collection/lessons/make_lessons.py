#!/usr/bin/env python3
"""Writes the seven lessons of Wendrel's built-in collection (E001.wdu ... E007.wdu).

The .wdu files next to this script are what the program carries; this script is where
their content is kept readable and is checked: run it after changing a word, look at
`git diff`, commit both. It checks the entry counts of every lesson and the characters
a unit file cannot hold.

Each entry is (foreign, native, pronunciation, remark, [secondary entries]); a secondary
entry is (foreign, native, pronunciation, remark).
"""

import os
import sys

CREATED = "13.12.2026"
HOMEPAGE = "https://wendrel.example.org"
SUPPORT = "support@wendrel.example.org"

CREDITS = ("Diese Lektion gehört zur Vokabeldatenbank von Wendrel und wurde vom Wendrel-Team "
           "zusammengestellt.#Weitere Lektionen gibt es auf der Wendrel-Homepage: " + HOMEPAGE
           + "#Fehler gefunden? Schreiben Sie uns: " + SUPPORT)

PRONUNCIATION = ("Aussprache (vereinfacht, nach deutscher Lesart): ' steht vor der betonten Silbe; "
                 "e in unbetonten Silben klingt schwach wie in 'bitte'; ej wie in 'okay', ou wie in "
                 "'show'; s ist stimmlos wie in 'Haus', z stimmhaft wie in 'Sonne'; th wie in 'thin', "
                 "dh wie in 'this'; s bleibt auch vor p und t ein s; v ist das englische v, w das englische w; dsch wie in 'Dschungel'.")


def e(foreign, native, pron="", remark="", subs=()):
    return (foreign, native, pron, remark, list(subs))


def s(foreign, native, pron="", remark=""):
    return (foreign, native, pron, remark)


# ---- E001: Characterization ------------------------------------------------------------

E001 = [
    e("ambitious", "ehrgeizig", "äm-'bi-sches", "", [s("ambition", "Ehrgeiz; Ziel", "äm-'bi-schen")]),
    e("arrogant", "arrogant, überheblich", "'ä-re-gent", "", [s("arrogance", "Arroganz, Überheblichkeit")]),
    e("brave", "mutig, tapfer", "", "", [s("bravery", "Mut, Tapferkeit")]),
    e("calm", "ruhig, gelassen", "kahm", "Das l ist stumm.", [s("calmness", "Ruhe, Gelassenheit", "'kahm-nes")]),
    e("careful", "vorsichtig; sorgfältig", "", "", [s("care", "Sorgfalt; Fürsorge")]),
    e("careless", "unvorsichtig, nachlässig, leichtsinnig", "", "",
      [s("carelessness", "Nachlässigkeit, Leichtsinn")]),
    e("caring", "fürsorglich, liebevoll"),
    e("cheerful", "fröhlich, heiter", "'tschier-fel", "", [s("cheerfulness", "Fröhlichkeit, Heiterkeit")]),
    e("clever", "klug, schlau, gescheit", "", "", [s("cleverness", "Klugheit, Schlauheit")]),
    e("confident", "selbstbewusst; zuversichtlich", "'kon-fi-dent", "",
      [s("confidence", "Selbstvertrauen; Zuversicht")]),
    e("conscientious", "gewissenhaft", "kon-schi-'en-sches", "",
      [s("conscientiousness", "Gewissenhaftigkeit")]),
    e("considerate", "rücksichtsvoll, aufmerksam", "ken-'si-de-ret", "",
      [s("consideration", "Rücksicht, Rücksichtnahme", "ken-si-de-'rej-schen")]),
    e("courageous", "mutig, beherzt", "ke-'rej-dsches", "", [s("courage", "Mut", "'ka-ridsch")]),
    e("cowardly", "feige", "'kau-ed-li", "",
      [s("coward", "Feigling", "'kau-ed"), s("cowardice", "Feigheit", "'kau-e-dis")]),
    e("cruel", "grausam", "'kruh-el", "", [s("cruelty", "Grausamkeit", "'kruh-el-ti")]),
    e("curious", "neugierig; seltsam", "'kju-ri-es", "", [s("curiosity", "Neugier", "kju-ri-'o-se-ti")]),
    e("decent", "anständig, ordentlich", "'die-sent", "", [s("decency", "Anstand", "'die-sen-si")]),
    e("determined", "entschlossen, zielstrebig", "di-'tö-mind", "",
      [s("determination", "Entschlossenheit", "di-tö-mi-'nej-schen")]),
    e("dishonest", "unehrlich", "dis-'o-nist", "Das h ist stumm.", [s("dishonesty", "Unehrlichkeit")]),
    e("easy-going", "gelassen, locker, unkompliziert"),
    e("envious", "neidisch", "'en-vi-es", "envious of sb = neidisch auf jmdn.", [s("envy", "Neid", "'en-vi")]),
    e("friendly", "freundlich", "", "Adjektiv; als Adverb: in a friendly way",
      [s("friendliness", "Freundlichkeit")]),
    e("generous", "großzügig", "'dsche-ne-res", "", [s("generosity", "Großzügigkeit", "dsche-ne-'ro-se-ti")]),
    e("gentle", "sanft, behutsam", "'dschen-tel", "", [s("gentleness", "Sanftheit, Behutsamkeit")]),
    e("greedy", "gierig, habgierig", "", "", [s("greed", "Gier, Habgier")]),
    e("hard-working", "fleißig"),
    e("helpful", "hilfsbereit"),
    e("honest", "ehrlich", "'o-nist", "Das h ist stumm.", [s("honesty", "Ehrlichkeit", "'o-nes-ti")]),
    e("humble", "bescheiden, demütig", "", "", [s("humility", "Bescheidenheit, Demut", "hjuh-'mi-le-ti")]),
    e("hypocritical", "heuchlerisch, scheinheilig", "hi-pe-'kri-ti-kel", "",
      [s("hypocrisy", "Heuchelei, Scheinheiligkeit", "hi-'po-kre-si"),
       s("hypocrite", "Heuchler(in)", "'hi-pe-krit")]),
    e("impatient", "ungeduldig", "im-'pej-schent", "", [s("impatience", "Ungeduld", "im-'pej-schens")]),
    e("independent", "unabhängig, selbstständig", "", "",
      [s("independence", "Unabhängigkeit, Selbstständigkeit")]),
    e("indifferent", "gleichgültig", "", "indifferent to sth = gleichgültig gegenüber etw.",
      [s("indifference", "Gleichgültigkeit")]),
    e("jealous", "eifersüchtig; neidisch", "'dsche-les", "", [s("jealousy", "Eifersucht; Neid", "'dsche-le-si")]),
    e("kind", "freundlich, nett, gütig", "kaind", "It's very kind of you. = Das ist sehr nett von Ihnen.",
      [s("kindness", "Freundlichkeit, Güte")]),
    e("lazy", "faul", "'lej-zi", "", [s("laziness", "Faulheit")]),
    e("loyal", "treu, loyal", "'loi-el", "", [s("loyalty", "Treue, Loyalität")]),
    e("mean", "gemein; geizig", "", "geizig: vor allem im britischen Englisch", [s("meanness", "Gemeinheit; Geiz")]),
    e("modest", "bescheiden", "'mo-dist", "", [s("modesty", "Bescheidenheit")]),
    e("moody", "launisch, launenhaft"),
    e("naive", "naiv", "nai-'iev", "", [s("naivety", "Naivität", "nai-'ie-ve-ti")]),
    e("narrow-minded", "engstirnig, kleinkariert"),
    e("nervous", "nervös, ängstlich", "'nö-ves", "", [s("nervousness", "Nervosität")]),
    e("open-minded", "aufgeschlossen, offen"),
    e("optimistic", "optimistisch", "", "", [s("optimism", "Optimismus")]),
    e("outgoing", "kontaktfreudig, aufgeschlossen"),
    e("patient", "geduldig", "'pej-schent", "als Nomen: Patient(in)", [s("patience", "Geduld", "'pej-schens")]),
    e("pessimistic", "pessimistisch", "", "", [s("pessimism", "Pessimismus")]),
    e("polite", "höflich", "", "", [s("politeness", "Höflichkeit")]),
    e("proud", "stolz", "", "proud of sb/sth = stolz auf jmdn./etw.", [s("pride", "Stolz")]),
    e("reliable", "zuverlässig", "ri-'lai-e-bel", "", [s("reliability", "Zuverlässigkeit", "ri-lai-e-'bi-le-ti")]),
    e("reserved", "zurückhaltend, reserviert", "", "", [s("reserve", "Zurückhaltung")]),
    e("responsible", "verantwortungsbewusst; verantwortlich", "", "responsible for = verantwortlich für",
      [s("responsibility", "Verantwortung")]),
    e("rude", "unhöflich, grob, frech", "", "", [s("rudeness", "Unhöflichkeit, Grobheit")]),
    e("selfish", "egoistisch, selbstsüchtig", "", "", [s("selfishness", "Egoismus, Selbstsucht")]),
    e("self-confident", "selbstbewusst", "", "", [s("self-confidence", "Selbstbewusstsein, Selbstvertrauen")]),
    e("sensible", "vernünftig", "", "Vorsicht: nicht 'sensibel' (= sensitive)",
      [s("common sense", "gesunder Menschenverstand")]),
    e("sensitive", "sensibel, empfindlich, einfühlsam", "", "Vorsicht: nicht 'sensible' (= vernünftig)",
      [s("sensitivity", "Empfindlichkeit, Feingefühl")]),
    e("shy", "schüchtern, scheu", "", "", [s("shyness", "Schüchternheit")]),
    e("sincere", "aufrichtig, ehrlich", "sin-'sier", "", [s("sincerity", "Aufrichtigkeit", "sin-'se-re-ti")]),
    e("sociable", "gesellig, umgänglich", "'sou-sche-bel"),
    e("stubborn", "stur, dickköpfig, hartnäckig", "'sta-ben", "", [s("stubbornness", "Sturheit")]),
    e("suspicious", "misstrauisch; verdächtig", "ses-'pi-sches", "suspicious of sb = misstrauisch gegenüber jmdm.",
      [s("suspicion", "Verdacht; Misstrauen", "ses-'pi-schen")]),
    e("sympathetic", "mitfühlend, verständnisvoll", "sim-pe-'the-tik",
      "Vorsicht: nicht 'sympathisch' (= nice, likeable)", [s("sympathy", "Mitgefühl, Anteilnahme", "'sim-pe-thi")]),
    e("tactful", "taktvoll", "", "", [s("tact", "Takt, Taktgefühl")]),
    e("talkative", "gesprächig, redselig", "'toh-ke-tiv"),
    e("thoughtful", "nachdenklich; rücksichtsvoll, aufmerksam", "'thoht-fel", "",
      [s("thoughtfulness", "Rücksichtnahme; Nachdenklichkeit")]),
    e("tolerant", "tolerant", "", "", [s("tolerance", "Toleranz")]),
    e("trustworthy", "vertrauenswürdig", "'trast-wö-dhi"),
    e("unreliable", "unzuverlässig", "an-ri-'lai-e-bel"),
    e("vain", "eitel", "vejn", "in vain = vergeblich", [s("vanity", "Eitelkeit", "'vä-ne-ti")]),
    e("weak", "schwach", "", "", [s("weakness", "Schwäche")]),
    e("wise", "weise, klug", "waiz", "", [s("wisdom", "Weisheit", "'wiz-dem")]),
    e("witty", "geistreich, witzig, schlagfertig", "", "",
      [s("wit", "Geist, Witz, Esprit"), s("sense of humour", "Sinn für Humor", "", "AE: sense of humor")]),
]

# ---- E002: Figurative language ----------------------------------------------------------

E002 = [
    e("figurative language", "bildliche, übertragene Sprache", "'fi-ge-re-tiv 'läng-gwidsch", "", [
        s("literal meaning", "wörtliche Bedeutung", "'li-te-rel"),
        s("figurative meaning", "übertragene Bedeutung"),
        s("image", "Bild, Sprachbild", "'i-midsch"),
        s("imagery", "Bildersprache, Bildlichkeit", "'i-mi-dsche-ri"),
        s("personification", "Personifikation, Vermenschlichung", "pe-so-ni-fi-'kej-schen",
          "The wind whispered in the trees."),
    ]),
    e("metaphor", "Metapher", "'me-te-fe", "Vergleich ohne 'like' oder 'as': Life is a journey.", [
        s("metaphorical", "metaphorisch, bildlich", "me-te-'fo-ri-kel"),
        s("extended metaphor", "fortgeführte Metapher", "",
          "ein Bild, das über mehrere Zeilen oder Sätze weitergeführt wird"),
        s("mixed metaphor", "Bildbruch", "", "zwei Bilder, die nicht zusammenpassen"),
        s("dead metaphor", "verblasste Metapher", "",
          "so gebräuchlich, dass man das Bild nicht mehr bemerkt: the foot of the hill"),
    ]),
    e("simile", "Vergleich (mit 'like' oder 'as')", "'si-me-li", "Her eyes were like stars. / as brave as a lion", [
        s("to compare sth to/with sth", "etw. mit etw. vergleichen"),
        s("comparison", "Vergleich", "kem-'pä-ri-sen"),
        s("point of comparison", "Vergleichspunkt, Tertium Comparationis"),
        s("to liken sb/sth to sb/sth", "jmdn./etw. mit jmdm./etw. vergleichen", "'lai-ken"),
    ]),
    e("symbol", "Symbol, Sinnbild", "'sim-bel", "The dove is a symbol of peace.", [
        s("symbolic", "symbolisch, sinnbildlich", "sim-'bo-lik"),
        s("to symbolize", "symbolisieren, versinnbildlichen", "'sim-be-laiz", "BE auch: to symbolise"),
        s("to stand for sth", "für etw. stehen"),
        s("allegory", "Allegorie", "'ä-le-ge-ri"),
    ]),
    e("rhetorical device", "rhetorisches Stilmittel", "ri-'to-ri-kel di-'vais", "", [
        s("alliteration", "Alliteration, gleicher Anlaut", "e-li-te-'rej-schen", "safe and sound; busy as a bee"),
        s("anaphora", "Anapher, Wiederholung am Satz- oder Versanfang", "e-'nä-fe-re", "I have a dream ... I have a dream ..."),
        s("antithesis", "Antithese, Gegenüberstellung", "än-'ti-the-sis", "To err is human, to forgive divine."),
        s("climax", "Klimax, Steigerung", "'klai-mäks", "I came, I saw, I conquered."),
        s("euphemism", "Euphemismus, beschönigender Ausdruck", "'juh-fe-mi-zem", "to pass away (= to die)"),
        s("hyperbole", "Hyperbel, Übertreibung", "hai-'pö-be-li", "I've told you a million times."),
        s("onomatopoeia", "Lautmalerei, Onomatopoesie", "o-ne-mä-te-'pie-e", "buzz, hiss, bang"),
        s("oxymoron", "Oxymoron", "ok-si-'moh-ron", "zwei Wörter, die sich widersprechen: deafening silence"),
        s("parallelism", "Parallelismus", "'pä-re-le-li-zem", "gleicher Satzbau: Easy come, easy go."),
        s("rhetorical question", "rhetorische Frage", "", "eine Frage, auf die keine Antwort erwartet wird"),
    ]),
    e("irony", "Ironie", "'ai-re-ni", "", [
        s("ironic", "ironisch", "ai-'ro-nik", "BE auch: ironical"),
        s("sarcasm", "Sarkasmus", "'sah-kä-zem"),
        s("sarcastic", "sarkastisch", "sah-'käs-tik"),
        s("understatement", "Untertreibung, Understatement", "an-de-'stejt-ment",
          "It's a bit chilly today. (bei minus 20 Grad)"),
    ]),
    e("to create an effect", "eine Wirkung erzielen", "", "", [
        s("to emphasize sth", "etw. betonen, hervorheben", "'em-fe-saiz", "BE auch: to emphasise"),
        s("to draw the reader's attention to sth", "die Aufmerksamkeit des Lesers auf etw. lenken"),
        s("to convey sth", "etw. vermitteln, ausdrücken", "ken-'vej", "to convey a message"),
        s("to evoke sth", "etw. hervorrufen, wecken", "i-'vouk", "to evoke feelings, to evoke memories"),
    ]),
]

# ---- E003: General words #1 -------------------------------------------------------------

E003 = [
    e("to achieve", "erreichen, leisten", "e-'tschiev", "", [s("achievement", "Leistung, Errungenschaft")]),
    e("to admit", "zugeben; hereinlassen", "ed-'mit", "", [s("admission", "Eingeständnis; Zutritt, Eintritt")]),
    e("to advise", "raten, beraten", "ed-'vaiz", "",
      [s("advice", "Rat, Ratschlag", "ed-'vais", "unzählbar: a piece of advice = ein Rat")]),
    e("to afford", "sich leisten", "e-'fohd", "I can't afford a new car."),
    e("to agree", "zustimmen; sich einigen", "", "to agree with sb = jmdm. zustimmen",
      [s("agreement", "Zustimmung; Vereinbarung")]),
    e("to allow", "erlauben", "e-'lau"),
    e("to apply", "sich bewerben; anwenden", "e-'plai", "to apply for a job = sich um eine Stelle bewerben",
      [s("application", "Bewerbung; Anwendung", "äp-li-'kej-schen")]),
    e("to avoid", "vermeiden", "e-'void"),
    e("to behave", "sich benehmen, sich verhalten", "bi-'hejv", "",
      [s("behaviour", "Benehmen, Verhalten", "bi-'hej-vje", "AE: behavior")]),
    e("to believe", "glauben", "bi-'liev", "", [s("belief", "Glaube; Überzeugung", "bi-'lief")]),
    e("to borrow", "(sich) ausleihen, borgen", "", "to borrow sth from sb; Gegenteil: to lend"),
    e("to complain", "sich beschweren, klagen", "", "to complain about sth",
      [s("complaint", "Beschwerde, Klage")]),
    e("to decide", "(sich) entscheiden, beschließen", "", "", [s("decision", "Entscheidung")]),
    e("to describe", "beschreiben", "", "", [s("description", "Beschreibung")]),
    e("to develop", "entwickeln", "di-'ve-lep", "", [s("development", "Entwicklung")]),
    e("to disappear", "verschwinden", "dis-e-'pier"),
    e("to discover", "entdecken", "", "", [s("discovery", "Entdeckung")]),
    e("to encourage", "ermutigen, fördern", "in-'ka-ridsch"),
    e("to explain", "erklären", "", "to explain sth to sb = jmdm. etw. erklären",
      [s("explanation", "Erklärung", "eks-ple-'nej-schen")]),
    e("to improve", "verbessern; besser werden", "im-'pruhv", "", [s("improvement", "Verbesserung")]),
    e("to increase", "zunehmen, steigen; erhöhen", "in-'kriehs", "",
      [s("increase", "Zunahme, Anstieg", "'in-kriehs", "Betonung auf der ersten Silbe")]),
    e("to invent", "erfinden", "", "", [s("invention", "Erfindung")]),
    e("to mention", "erwähnen", "'men-schen", "Don't mention it. = Gern geschehen."),
    e("to prefer", "vorziehen, lieber mögen", "pri-'fö", "to prefer tea to coffee = Tee lieber mögen als Kaffee"),
    e("to prevent", "verhindern", "",
      "to prevent sb from doing sth = jmdn. daran hindern, etw. zu tun"),
    e("to refuse", "ablehnen, sich weigern", "ri-'fjuhz", "", [s("refusal", "Ablehnung, Weigerung", "ri-'fjuh-zel")]),
    e("to solve", "lösen", "", "to solve a problem", [s("solution", "Lösung", "se-'luh-schen")]),
    e("to succeed", "Erfolg haben, gelingen", "sek-'sied", "",
      [s("success", "Erfolg", "sek-'ses"), s("successful", "erfolgreich", "sek-'ses-fel")]),
    e("to suggest", "vorschlagen", "se-'dschest", "to suggest doing sth",
      [s("suggestion", "Vorschlag", "se-'dsches-tschen")]),
    e("to threaten", "drohen, bedrohen", "'thre-ten", "", [s("threat", "Drohung; Bedrohung", "thret")]),
    e("to become", "werden", "", "Vorsicht: nicht 'bekommen' (= to get)"),
    e("advantage", "Vorteil", "ed-'vahn-tidsch", "", [s("disadvantage", "Nachteil", "dis-ed-'vahn-tidsch")]),
    e("average", "Durchschnitt; durchschnittlich", "'ä-ve-ridsch", "on average = im Durchschnitt"),
    e("century", "Jahrhundert", "'sen-tsche-ri"),
    e("environment", "Umwelt; Umgebung", "in-'vai-ren-ment", "",
      [s("environmental", "Umwelt-, ökologisch", "in-vai-ren-'men-tel")]),
    e("experience", "Erfahrung; Erlebnis", "iks-'pie-ri-ens", "", [s("experienced", "erfahren")]),
    e("government", "Regierung", "'ga-ven-ment"),
    e("knowledge", "Wissen, Kenntnisse", "'no-lidsch", "Das k ist stumm; unzählbar."),
    e("opportunity", "Gelegenheit, Chance", "o-pe-'tjuh-ne-ti"),
    e("research", "Forschung", "ri-'sötsch", "unzählbar"),
    e("society", "Gesellschaft", "se-'sai-e-ti"),
    e("health", "Gesundheit", "helth", "", [s("healthy", "gesund", "'hel-thi")]),
    e("weather", "Wetter", "'we-dhe", "Vorsicht: whether = ob"),
    e("whether", "ob", "'we-dhe", "klingt genauso wie weather"),
    e("however", "jedoch, allerdings", "hau-'e-ve"),
    e("although", "obwohl", "ohl-'dhou"),
    e("therefore", "deshalb, daher", "'dhär-foh"),
    e("probably", "wahrscheinlich", "'pro-be-bli"),
    e("obviously", "offensichtlich", "'ob-vi-es-li", "", [s("obvious", "offensichtlich, klar", "'ob-vi-es")]),
    e("immediately", "sofort, unmittelbar", "i-'mie-di-et-li"),
    e("especially", "besonders", "is-'pe-sche-li"),
    e("actually", "eigentlich, tatsächlich", "'äk-tschu-e-li", "Vorsicht: nicht 'aktuell' (= current)"),
    e("eventually", "schließlich, am Ende", "i-'ven-tschu-e-li", "Vorsicht: nicht 'eventuell' (= possibly)"),
    e("currently", "zurzeit, gegenwärtig", "'ka-rent-li", "", [s("current", "aktuell, gegenwärtig", "'ka-rent")]),
    e("recently", "vor kurzem, kürzlich", "'rie-sent-li", "", [s("recent", "neu, jüngst", "'rie-sent")]),
    e("reason", "Grund", "'rie-zen", "the reason for sth = der Grund für etw.",
      [s("reasonable", "vernünftig; angemessen", "'rie-ze-ne-bel")]),
    e("result", "Ergebnis, Folge", "ri-'zalt", "as a result = folglich"),
    e("purpose", "Zweck, Absicht", "'pö-pes", "on purpose = absichtlich"),
    e("necessary", "notwendig, nötig", "'ne-se-se-ri", "", [s("necessity", "Notwendigkeit", "ne-'se-se-ti")]),
    e("possible", "möglich", "", "", [s("possibility", "Möglichkeit", "po-se-'bi-le-ti")]),
    e("important", "wichtig", "", "", [s("importance", "Wichtigkeit, Bedeutung")]),
    e("difficult", "schwierig", "", "", [s("difficulty", "Schwierigkeit")]),
    e("familiar", "vertraut, bekannt", "fe-'mi-li-e", "to be familiar with sth = mit etw. vertraut sein"),
    e("available", "erhältlich, verfügbar", "e-'vej-le-bel"),
]

# ---- E004: Irregular adjectives ---------------------------------------------------------

E004 = [
    e("good", "gut", "", "Adjektiv: a good idea",
      [s("better", "besser", "", "Komparativ"), s("best", "beste(r, s); am besten", "", "Superlativ")]),
    e("well", "gut (Adverb); gesund", "", "She sings well. / I'm well.",
      [s("better", "besser; wieder gesund", "", "Komparativ"), s("best", "am besten", "", "Superlativ")]),
    e("bad", "schlecht, schlimm", "", "Adjektiv: a bad day",
      [s("worse", "schlechter, schlimmer", "wös", "Komparativ"),
       s("worst", "schlechteste(r, s), schlimmste(r, s)", "wöst", "Superlativ")]),
    e("badly", "schlecht (Adverb)", "", "He plays badly.",
      [s("worse", "schlechter", "wös", "Komparativ"), s("worst", "am schlechtesten", "wöst", "Superlativ")]),
    e("ill", "krank; schlecht, übel", "", "meist nach dem Verb: She is ill.",
      [s("worse", "schlechter, kränker", "wös", "Komparativ: She felt worse. = Es ging ihr schlechter."),
       s("worst", "am schlechtesten, am schlimmsten", "wöst", "Superlativ")]),
    e("much", "viel (vor unzählbaren Nomen)", "", "much time, much money",
      [s("more", "mehr", "", "Komparativ"), s("most", "am meisten", "", "Superlativ")]),
    e("many", "viele (vor zählbaren Nomen)", "", "many books, many people",
      [s("more", "mehr", "", "Komparativ"), s("most", "die meisten; am meisten", "", "Superlativ")]),
    e("little", "wenig (vor unzählbaren Nomen)", "", "im Sinn von 'klein' meist: small - smaller - smallest",
      [s("less", "weniger", "", "Komparativ"), s("least", "am wenigsten; der/die/das wenigste", "", "Superlativ")]),
    e("far", "weit, fern", "fah", "", [
        s("farther", "weiter (entfernt)", "'fah-dhe", "Komparativ, nur räumlich"),
        s("further", "weiter; weitere(r, s), zusätzlich", "'fö-dhe",
          "Komparativ, räumlich und übertragen: further information"),
        s("farthest", "am weitesten (entfernt)", "'fah-dhist", "Superlativ, nur räumlich"),
        s("furthest", "am weitesten", "'fö-dhist", "Superlativ, räumlich und übertragen"),
    ]),
    e("old", "alt", "", "",
      [s("older", "älter", "", "Komparativ"), s("oldest", "älteste(r, s); am ältesten", "", "Superlativ")]),
    e("old", "alt (bei Familienmitgliedern)", "", "nur vor dem Nomen",
      [s("elder", "älter", "", "Komparativ: my elder brother"),
       s("eldest", "älteste(r, s)", "", "Superlativ: her eldest son")]),
    e("late", "spät", "lejt", "",
      [s("later", "später", "'lej-te", "Komparativ"),
       s("latest", "späteste(r, s); neueste(r, s)", "'lej-tist", "Superlativ: the latest news = die neuesten Nachrichten")]),
    e("late", "spät (in einer Reihenfolge)", "lejt", "",
      [s("latter", "der/die/das Letztere (von zweien)", "'lä-te", "Gegenteil: the former = der/die/das Erstere"),
       s("last", "letzte(r, s)", "lahst", "the last bus = der letzte Bus")]),
    e("near", "nahe", "nier", "", [
        s("nearer", "näher", "'nie-re", "Komparativ"),
        s("nearest", "nächste(r, s) (räumlich); am nächsten", "'nie-rist", "the nearest bank = die nächstgelegene Bank"),
        s("next", "nächste(r, s) (in einer Reihenfolge)", "", "the next bus = der nächste Bus"),
    ]),
]

# ---- E005: Irregular verbs -------------------------------------------------------------
# (infinitive, German, pronunciation, remark,
#  simple past, its German, its pronunciation, past participle, its German, its pronunciation)

VERBS = [
    ("arise", "entstehen, sich ergeben", "e-'raiz", "",
     "arose", "entstand", "e-'rouz", "arisen", "entstanden", "e-'ri-zen"),
    ("be", "sein", "", "",
     "was, were", "war, waren", "woz, wö", "been", "gewesen", "bien"),
    ("bear", "tragen; ertragen", "bär", "to be born = geboren werden",
     "bore", "trug; ertrug", "boh", "borne", "getragen; ertragen", "bohn"),
    ("beat", "schlagen; besiegen", "", "",
     "beat", "schlug; besiegte", "", "beaten", "geschlagen; besiegt", ""),
    ("become", "werden", "", "Vorsicht: nicht 'bekommen' (= to get)",
     "became", "wurde", "", "become", "geworden", ""),
    ("begin", "beginnen, anfangen", "", "",
     "began", "begann, fing an", "", "begun", "begonnen, angefangen", ""),
    ("bend", "biegen; sich beugen", "", "",
     "bent", "bog; beugte sich", "", "bent", "gebogen; gebeugt", ""),
    ("bet", "wetten", "", "",
     "bet", "wettete", "", "bet", "gewettet", ""),
    ("bite", "beißen", "", "",
     "bit", "biss", "", "bitten", "gebissen", ""),
    ("blow", "blasen, wehen", "", "",
     "blew", "blies, wehte", "bluh", "blown", "geblasen, geweht", "bloun"),
    ("break", "brechen, zerbrechen", "brejk", "",
     "broke", "brach, zerbrach", "", "broken", "gebrochen, zerbrochen", ""),
    ("bring", "bringen", "", "",
     "brought", "brachte", "broht", "brought", "gebracht", "broht"),
    ("build", "bauen", "bild", "",
     "built", "baute", "bilt", "built", "gebaut", "bilt"),
    ("burn", "brennen, verbrennen", "", "AE meist: burned",
     "burnt, burned", "brannte, verbrannte", "", "burnt, burned", "gebrannt, verbrannt", ""),
    ("burst", "platzen, bersten", "", "",
     "burst", "platzte", "", "burst", "geplatzt", ""),
    ("buy", "kaufen", "", "",
     "bought", "kaufte", "boht", "bought", "gekauft", "boht"),
    ("catch", "fangen", "", "",
     "caught", "fing", "koht", "caught", "gefangen", "koht"),
    ("choose", "wählen, aussuchen", "tschuhz", "Vorsicht: nicht verwechseln mit chose [tschouz]",
     "chose", "wählte", "tschouz", "chosen", "gewählt", "'tschou-zen"),
    ("come", "kommen", "", "",
     "came", "kam", "", "come", "gekommen", ""),
    ("cost", "kosten", "", "",
     "cost", "kostete", "", "cost", "gekostet", ""),
    ("cut", "schneiden", "", "",
     "cut", "schnitt", "", "cut", "geschnitten", ""),
    ("deal", "handeln; austeilen", "diel", "to deal with sth = sich mit etw. befassen",
     "dealt", "handelte; teilte aus", "delt", "dealt", "gehandelt; ausgeteilt", "delt"),
    ("dig", "graben", "", "",
     "dug", "grub", "", "dug", "gegraben", ""),
    ("do", "tun, machen", "duh", "",
     "did", "tat, machte", "", "done", "getan, gemacht", "dan"),
    ("draw", "zeichnen; ziehen", "droh", "",
     "drew", "zeichnete; zog", "druh", "drawn", "gezeichnet; gezogen", "drohn"),
    ("dream", "träumen", "", "AE meist: dreamed",
     "dreamt, dreamed", "träumte", "dremt", "dreamt, dreamed", "geträumt", "dremt"),
    ("drink", "trinken", "", "",
     "drank", "trank", "", "drunk", "getrunken", ""),
    ("drive", "fahren", "", "",
     "drove", "fuhr", "", "driven", "gefahren", "'dri-ven"),
    ("eat", "essen", "", "",
     "ate", "aß", "et, ejt", "eaten", "gegessen", "'ie-ten"),
    ("fall", "fallen", "", "",
     "fell", "fiel", "", "fallen", "gefallen", ""),
    ("feed", "füttern", "", "",
     "fed", "fütterte", "", "fed", "gefüttert", ""),
    ("feel", "fühlen", "", "",
     "felt", "fühlte", "", "felt", "gefühlt", ""),
    ("fight", "kämpfen", "", "",
     "fought", "kämpfte", "foht", "fought", "gekämpft", "foht"),
    ("find", "finden", "", "",
     "found", "fand", "", "found", "gefunden", ""),
    ("flee", "fliehen", "", "",
     "fled", "floh", "", "fled", "geflohen", ""),
    ("fly", "fliegen", "", "",
     "flew", "flog", "fluh", "flown", "geflogen", "floun"),
    ("forbid", "verbieten", "", "",
     "forbade", "verbot", "fe-'bäd, fe-'bejd", "forbidden", "verboten", ""),
    ("forget", "vergessen", "", "",
     "forgot", "vergaß", "", "forgotten", "vergessen", ""),
    ("forgive", "verzeihen, vergeben", "", "",
     "forgave", "verzieh, vergab", "", "forgiven", "verziehen, vergeben", ""),
    ("freeze", "frieren, gefrieren", "", "",
     "froze", "fror, gefror", "", "frozen", "gefroren", ""),
    ("get", "bekommen; werden", "", "",
     "got", "bekam; wurde", "", "got", "bekommen; geworden", "", "AE: gotten"),
    ("give", "geben", "", "",
     "gave", "gab", "", "given", "gegeben", ""),
    ("go", "gehen; fahren", "", "",
     "went", "ging; fuhr", "", "gone", "gegangen; gefahren", "gon"),
    ("grow", "wachsen; anbauen", "", "",
     "grew", "wuchs; baute an", "gruh", "grown", "gewachsen; angebaut", "groun"),
    ("hang", "hängen", "", "im Sinn von 'erhängen' regelmäßig: hanged - hanged",
     "hung", "hing; hängte", "", "hung", "gehangen; gehängt", ""),
    ("have", "haben", "", "",
     "had", "hatte", "", "had", "gehabt", ""),
    ("hear", "hören", "hier", "",
     "heard", "hörte", "höd", "heard", "gehört", "höd"),
    ("hide", "verstecken; sich verstecken", "", "",
     "hid", "versteckte", "", "hidden", "versteckt", "'hi-den"),
    ("hit", "schlagen; treffen", "", "",
     "hit", "schlug; traf", "", "hit", "geschlagen; getroffen", ""),
    ("hold", "halten", "", "",
     "held", "hielt", "", "held", "gehalten", ""),
    ("hurt", "verletzen; wehtun", "höt", "",
     "hurt", "verletzte; tat weh", "höt", "hurt", "verletzt; wehgetan", "höt"),
    ("keep", "behalten; aufbewahren", "", "",
     "kept", "behielt; bewahrte auf", "", "kept", "behalten; aufbewahrt", ""),
    ("know", "wissen; kennen", "", "Das k ist stumm.",
     "knew", "wusste; kannte", "njuh", "known", "gewusst; gekannt", "noun"),
    ("lay", "legen", "lej", "Vorsicht: lie (liegen) - lay - lain",
     "laid", "legte", "lejd", "laid", "gelegt", "lejd"),
    ("lead", "führen, leiten", "lied", "",
     "led", "führte, leitete", "", "led", "geführt, geleitet", ""),
    ("learn", "lernen", "", "AE meist: learned",
     "learnt, learned", "lernte", "", "learnt, learned", "gelernt", ""),
    ("leave", "verlassen; abfahren", "", "",
     "left", "verließ; fuhr ab", "", "left", "verlassen; abgefahren", ""),
    ("lend", "leihen, verleihen", "", "to lend sb sth = jmdm. etw. leihen",
     "lent", "lieh", "", "lent", "geliehen", ""),
    ("let", "lassen", "", "",
     "let", "ließ", "", "let", "gelassen", ""),
    ("lie", "liegen", "lai", "Vorsicht: lie (lügen) ist regelmäßig: lied - lied",
     "lay", "lag", "lej", "lain", "gelegen", "lejn"),
    ("light", "anzünden; beleuchten", "", "",
     "lit", "zündete an", "", "lit", "angezündet", "", "auch: lighted"),
    ("lose", "verlieren", "luhz", "",
     "lost", "verlor", "", "lost", "verloren", ""),
    ("make", "machen; herstellen", "", "",
     "made", "machte", "", "made", "gemacht", ""),
    ("mean", "bedeuten; meinen", "mien", "",
     "meant", "bedeutete; meinte", "ment", "meant", "bedeutet; gemeint", "ment"),
    ("meet", "treffen; kennenlernen", "", "",
     "met", "traf", "", "met", "getroffen", ""),
    ("pay", "zahlen, bezahlen", "", "",
     "paid", "zahlte", "", "paid", "gezahlt", ""),
    ("put", "setzen, stellen, legen", "", "",
     "put", "setzte, stellte, legte", "", "put", "gesetzt, gestellt, gelegt", ""),
    ("read", "lesen", "ried", "",
     "read", "las", "red", "read", "gelesen", "red"),
    ("ride", "reiten; fahren (Rad, Bus)", "", "",
     "rode", "ritt; fuhr", "", "ridden", "geritten; gefahren", "'ri-den"),
    ("ring", "klingeln, läuten", "", "",
     "rang", "klingelte, läutete", "", "rung", "geklingelt, geläutet", ""),
    ("rise", "steigen; aufgehen (Sonne)", "raiz", "Vorsicht: to raise (regelmäßig) = heben",
     "rose", "stieg; ging auf", "rouz", "risen", "gestiegen; aufgegangen", "'ri-zen"),
    ("run", "laufen, rennen", "", "",
     "ran", "lief, rannte", "", "run", "gelaufen, gerannt", ""),
    ("say", "sagen", "sej", "",
     "said", "sagte", "sed", "said", "gesagt", "sed"),
    ("see", "sehen", "", "",
     "saw", "sah", "soh", "seen", "gesehen", ""),
    ("sell", "verkaufen", "", "",
     "sold", "verkaufte", "", "sold", "verkauft", ""),
    ("send", "schicken, senden", "", "",
     "sent", "schickte, sandte", "", "sent", "geschickt, gesandt", ""),
    ("set", "setzen, stellen; festlegen", "", "",
     "set", "setzte; legte fest", "", "set", "gesetzt; festgelegt", ""),
    ("shake", "schütteln", "", "",
     "shook", "schüttelte", "schuk", "shaken", "geschüttelt", ""),
    ("shine", "scheinen, leuchten", "", "shone klingt im amerikanischen Englisch [schoun]",
     "shone", "schien, leuchtete", "schon", "shone", "geschienen, geleuchtet", "schon"),
    ("shoot", "schießen", "", "",
     "shot", "schoss", "", "shot", "geschossen", ""),
    ("show", "zeigen", "", "",
     "showed", "zeigte", "", "shown", "gezeigt", ""),
    ("shut", "schließen, zumachen", "", "",
     "shut", "schloss, machte zu", "", "shut", "geschlossen, zugemacht", ""),
    ("sing", "singen", "", "",
     "sang", "sang", "", "sung", "gesungen", ""),
    ("sink", "sinken; versenken", "", "",
     "sank", "sank; versenkte", "", "sunk", "gesunken; versenkt", ""),
    ("sit", "sitzen", "", "",
     "sat", "saß", "", "sat", "gesessen", ""),
    ("sleep", "schlafen", "", "",
     "slept", "schlief", "", "slept", "geschlafen", ""),
    ("speak", "sprechen", "", "",
     "spoke", "sprach", "", "spoken", "gesprochen", ""),
    ("spend", "ausgeben (Geld); verbringen (Zeit)", "", "",
     "spent", "gab aus; verbrachte", "", "spent", "ausgegeben; verbracht", ""),
    ("stand", "stehen", "", "",
     "stood", "stand", "stud", "stood", "gestanden", "stud"),
    ("steal", "stehlen", "", "",
     "stole", "stahl", "", "stolen", "gestohlen", ""),
    ("stick", "kleben; stecken", "", "",
     "stuck", "klebte; steckte", "", "stuck", "geklebt; gesteckt", ""),
    ("swim", "schwimmen", "", "",
     "swam", "schwamm", "", "swum", "geschwommen", ""),
    ("take", "nehmen", "", "",
     "took", "nahm", "tuk", "taken", "genommen", ""),
    ("teach", "lehren, unterrichten", "", "",
     "taught", "lehrte, unterrichtete", "toht", "taught", "gelehrt, unterrichtet", "toht"),
    ("tear", "zerreißen, reißen", "tär", "Vorsicht: tear [tier] = Träne",
     "tore", "zerriss, riss", "toh", "torn", "zerrissen, gerissen", "tohn"),
    ("tell", "erzählen; sagen", "", "",
     "told", "erzählte; sagte", "", "told", "erzählt; gesagt", ""),
    ("think", "denken, glauben", "", "",
     "thought", "dachte, glaubte", "thoht", "thought", "gedacht, geglaubt", "thoht"),
    ("throw", "werfen", "", "",
     "threw", "warf", "thruh", "thrown", "geworfen", "throun"),
    ("understand", "verstehen", "", "",
     "understood", "verstand", "an-de-'stud", "understood", "verstanden", "an-de-'stud"),
    ("wake", "aufwachen; wecken", "", "auch: wake up",
     "woke", "wachte auf; weckte", "", "woken", "aufgewacht; geweckt", ""),
    ("wear", "tragen (Kleidung)", "wär", "",
     "wore", "trug", "woh", "worn", "getragen", "wohn"),
    ("win", "gewinnen", "", "",
     "won", "gewann", "wan", "won", "gewonnen", "wan"),
    ("write", "schreiben", "", "Das w ist stumm.",
     "wrote", "schrieb", "rout", "written", "geschrieben", "'ri-ten"),
]


def verb_entry(v):
    inf, de, pron, remark, past, past_de, past_pron, pp, pp_de, pp_pron = v[:10]
    pp_remark = "past participle" + (", " + v[10] if len(v) > 10 else "")
    return e("to " + inf, de, pron, remark,
             [s(past, past_de, past_pron, "simple past"), s(pp, pp_de, pp_pron, pp_remark)])


E005 = [verb_entry(v) for v in VERBS]

# ---- E006: Poetry -----------------------------------------------------------------------

E006 = [
    e("poem", "Gedicht", "'pou-im", "", [
        s("poet", "Dichter(in), Lyriker(in)", "'pou-it"),
        s("poetry", "Dichtung, Lyrik", "'pou-e-tri"),
        s("poetic", "dichterisch, poetisch", "pou-'e-tik"),
        s("to recite a poem", "ein Gedicht vortragen", "ri-'sait"),
    ]),
    e("line", "Vers, Gedichtzeile", "", "Eine Gedichtzeile heißt line, nicht verse.", [
        s("end-stopped line", "Zeilenstil", "", "Satz- oder Sinnende fällt mit dem Versende zusammen"),
    ]),
    e("stanza", "Strophe", "'stän-ze", "", [
        s("verse", "Dichtung in Versform; Strophe (eines Lieds)", "vös", "in verse = in Versform"),
        s("quatrain", "Vierzeiler, vierzeilige Strophe", "'kwo-trejn"),
    ]),
    e("rhyme", "Reim", "raim", "", [
        s("to rhyme", "sich reimen", "raim", "Heart rhymes with art."),
        s("rhyme scheme", "Reimschema", "", "z. B. abab (Kreuzreim), aabb (Paarreim), abba (umarmender Reim)"),
        s("end rhyme", "Endreim"),
        s("internal rhyme", "Binnenreim"),
    ]),
    e("metre", "Versmaß, Metrum", "'mie-te", "AE: meter", [
        s("foot", "Versfuß", "", "Plural: feet"),
        s("stressed syllable", "betonte Silbe", "'si-le-bel"),
        s("unstressed syllable", "unbetonte Silbe"),
    ]),
    e("iamb", "Jambus", "'ai-äm", "unbetont - betont: be'hold", [
        s("iambic", "jambisch", "ai-'äm-bik"),
        s("iambic pentameter", "fünfhebiger Jambus", "pen-'tä-mi-te", "das Versmaß von Shakespeares Sonetten"),
    ]),
    e("trochee", "Trochäus", "'trou-kie", "betont - unbetont: 'garden", [
        s("trochaic", "trochäisch", "trou-'kej-ik"),
    ]),
    e("sonnet", "Sonett", "'so-nit", "ein Gedicht aus 14 Zeilen", [
        s("Shakespearean sonnet", "englisches (shakespearesches) Sonett", "schejks-'pie-ri-en",
          "drei Vierzeiler und ein Reimpaar: abab cdcd efef gg"),
        s("Petrarchan sonnet", "italienisches (petrarkisches) Sonett", "pi-'trah-ken",
          "ein Achtzeiler und ein Sechszeiler"),
    ]),
    e("couplet", "Reimpaar", "'kap-let", "zwei aufeinanderfolgende Zeilen, die sich reimen"),
    e("ballad", "Ballade", "'bä-led", "ein erzählendes Gedicht, oft mit Refrain"),
    e("free verse", "freie Verse", "", "Verse ohne festes Versmaß und meist ohne Reim"),
    e("blank verse", "Blankvers", "", "reimlose fünfhebige Jamben"),
    e("speaker", "Sprecher(in), lyrisches Ich", "", "Dichter und Sprecher sind nicht dieselbe Person."),
    e("tone", "Ton, Tonfall; Haltung des Sprechers", "toun", "", [
        s("mood", "Stimmung, Atmosphäre"),
    ]),
    e("enjambment", "Enjambement, Zeilensprung", "in-'dschäm-ment",
      "ein Satz läuft über das Versende hinaus in die nächste Zeile"),
    e("caesura", "Zäsur, Einschnitt", "si-'zju-re", "eine deutliche Pause innerhalb eines Verses"),
]

# ---- E007: 'since' and 'for' -------------------------------------------------------------

E007 = [
    e("I have lived here since 2010.", "Ich wohne seit 2010 hier.", "", "since + Zeitpunkt (seit wann?)"),
    e("I have lived here for ten years.", "Ich wohne seit zehn Jahren hier.", "", "for + Zeitraum (wie lange?)"),
    e("She has been waiting since nine o'clock.", "Sie wartet seit neun Uhr.", "",
      "since + Zeitpunkt; present perfect progressive"),
    e("She has been waiting for two hours.", "Sie wartet seit zwei Stunden.", "",
      "for + Zeitraum; present perfect progressive"),
    e("We have known each other since our childhood.", "Wir kennen uns seit unserer Kindheit.", "",
      "since + Zeitpunkt; know wird nicht in der progressive form verwendet"),
    e("We have known each other for a long time.", "Wir kennen uns schon lange.", "", "for + Zeitraum"),
    e("He hasn't called since last Monday.", "Er hat seit letztem Montag nicht angerufen.", "",
      "since + Zeitpunkt"),
    e("He hasn't called for a week.", "Er hat seit einer Woche nicht angerufen.", "", "for + Zeitraum"),
    e("It has been raining since yesterday evening.", "Es regnet seit gestern Abend.", "",
      "since + Zeitpunkt; das deutsche Präsens wird zum present perfect (progressive)"),
    e("It has been raining for three days.", "Es regnet seit drei Tagen.", "",
      "for + Zeitraum; das deutsche Präsens wird zum present perfect (progressive)"),
]

# ---- The lessons ------------------------------------------------------------------------

USAGE_E001 = ("Wortschatz, um Personen in Texten zu charakterisieren: Adjektive mit ihren Nomen. "
              "Achten Sie auf die Hinweise zu den falschen Freunden (sensible, sympathetic).")
USAGE_E002 = ("Fachbegriffe der Textanalyse: Stilmittel und bildliche Sprache, mit Beispielen in den "
              "Anmerkungen, und Wendungen, um ihre Wirkung zu beschreiben.")
USAGE_E003 = ("Allgemeiner Wortschatz für Schule und Alltag: häufige Verben, Nomen und Adverbien mit "
              "verwandten Wörtern. Die Anmerkungen nennen feste Wendungen und falsche Freunde.")
USAGE_E004 = ("Die unregelmäßig gesteigerten Adjektive und Adverbien: in den Nebenvokabeln stehen der "
              "Komparativ und der Superlativ, bei far und near auch die zweite Form.")
USAGE_E005 = ("103 unregelmäßige Verben: die Grundform als Hauptvokabel, simple past und past participle "
              "als Nebenvokabeln. Lernen Sie die drei Formen immer zusammen.")
USAGE_E006 = ("Fachbegriffe, um Gedichte zu beschreiben und zu analysieren: Form, Reim, Versmaß und "
              "Gedichtarten.")
USAGE_E007 = ("Zehn Beispielsätze zu 'since' und 'for': since steht vor einem Zeitpunkt (seit wann?), for vor "
              "einem Zeitraum (wie lange?). Beide stehen meist mit dem present perfect, wo das Deutsche "
              "das Präsens mit 'seit' verwendet.")

LESSONS = [
    ("E001", "Englisch: Adjektive für eine Charakterisierung", USAGE_E001, True, E001, 74, 65),
    ("E002", "Englisch: Bildliche, übertragene Sprache & rhetorische Figuren", USAGE_E002, True, E002, 7, 35),
    ("E003", "Englisch: Allgemeinvokabular", USAGE_E003, True, E003, 64, 34),
    ("E004", "Englisch: Unregelmäßig gesteigerte Adjektive", USAGE_E004, True, E004, 14, 31),
    ("E005", "Englisch: Unregelmäßige Verben", USAGE_E005, True, E005, 103, 206),
    ("E006", "Englisch: Dichtkunst und Analyse von Gedichten", USAGE_E006, True, E006, 16, 20),
    ("E007", "Englisch: Grammatik: Gebrauch von 'since' und 'for'", USAGE_E007, False, E007, 10, 0),
]

FORBIDDEN = ['"', "\r", "\n", "<", ">", "|", "#"]


def check_text(text, where):
    for c in FORBIDDEN:
        if c in text:
            sys.exit(f"{where}: {c!r} cannot stand in a unit file: {text!r}")
    text.encode("cp1252")


def lesson_bytes(key, description, usage, pronunciation, entries):
    notes = CREDITS + "##" + usage + ("##" + PRONUNCIATION if pronunciation else "")
    check_text(description, key)
    for part in notes.split("#"):
        check_text(part, key + " notes")
    if len(notes) > 1000:
        sys.exit(f"{key}: the notes are {len(notes)} characters long, more than the 1000 a unit's notes may hold")
    records = []
    for n, (foreign, native, pron, remark, subs) in enumerate(entries, start=1):
        if not foreign or not native:
            sys.exit(f"{key} {n}: an entry needs both texts")
        fields = [foreign, native, pron, remark]
        for f in fields:
            check_text(f, f"{key} {n}")
        records.append(f"{n}<;>M<;>" + "<;>".join(fields))
        for k, sub in enumerate(subs):
            if not sub[0] or not sub[1]:
                sys.exit(f"{key} {n}.{k}: an entry needs both texts")
            for f in sub:
                check_text(f, f"{key} {n}.{k}")
            records.append(f"{n}.{k}<;>S<;>" + "<;>".join(sub))
    lines = ["v1.00", f"i0;{CREATED};{len(records)};00.00.0000", "i1;" + description, "i2;" + notes] + records
    return b"".join(b'"' + line.encode("cp1252") + b'"\r\n' for line in lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for key, description, usage, pronunciation, entries, mains, subs in LESSONS:
        got_subs = sum(len(entry[4]) for entry in entries)
        if len(entries) != mains or got_subs != subs:
            sys.exit(f"{key}: {len(entries)} main / {got_subs} secondary entries, expected {mains} / {subs}")
        with open(os.path.join(here, key + ".wdu"), "wb") as f:
            f.write(lesson_bytes(key, description, usage, pronunciation, entries))
    print("written:", ", ".join(l[0] for l in LESSONS))


if __name__ == "__main__":
    main()
