"""Measures how well search by content finds photos, with the int8 SigLIP 2 files and with the fp32 model.

    python measure_search.py MODELS SAMPLES

MODELS is the folder of `siglip2_vision_int8.onnx` and `siglip2_text_int8.onnx`, SAMPLES the folder of real photos
(`faces/`, `camera/`). The other photos are those that these Debian packages install:
  apt-get install lomiri-wallpapers-16.04 lomiri-wallpapers-20.04 mate-backgrounds plasma-workspace-wallpapers \
      python3-skimage python3-sklearn python-matplotlib-data
Each of the 35 wanted photos has a query in six languages, typed bare ("gelbe blume") and as "a photo of ..." in that
language ("ein foto von einer gelben blume"). A query scores when its photo is among the first three of all PHOTOS,
ranked as the program ranks them: lower-cased query, 64 tokens, L2-normalised `pooler_output`s, dot product. The
fp32 model comes from the hub at the pinned revision. Needs torch, transformers, onnxruntime, pillow and numpy.
"""

import re
import sys
from pathlib import Path

import numpy as np
import onnxruntime
import torch
from PIL import Image, ImageOps
from transformers import AutoModel, AutoTokenizer, SiglipImageProcessor

MODEL = "google/siglip2-base-patch16-224"
REVISION = "75de2d55ec2d0b4efc50b3e9ad70dba96a7b2fa2"
TEXT_LENGTH = 64
TOP = 3

ROOTS = {
    "lomiri": Path("/usr/share/backgrounds"),  # lomiri-wallpapers-16.04, -20.04: CC-BY-4.0, CC-BY-SA-3.0/4.0, CC0
    "mate": Path("/usr/share/backgrounds/mate/nature"),  # mate-backgrounds: GPL-2+
    "plasma": Path("/usr/share/wallpapers"),  # plasma-workspace-wallpapers: GPL-2+ (metadata: LGPLv3)
    "skimage": Path("/usr/lib/python3/dist-packages/skimage/data"),  # python3-skimage: CC0 / public domain
    "sklearn": Path("/usr/lib/python3/dist-packages/sklearn/datasets/images"),  # python3-sklearn: CC-BY-2.0
    "mpl": Path("/usr/share/matplotlib/mpl-data/sample_data"),  # python-matplotlib-data
}

# What each photo shows, written after looking at it. The first 35 are wanted by QUERIES, the rest only compete.
PHOTOS = {
    "dogs": ("lomiri/friends_by_Aitzol_Berasategi.jpg", "two brown spaniels looking out of a window of a wooden house"),
    "cat": ("skimage/chelsea.png", "face of a tabby cat"),
    "coffee": ("samples/faces/coffee.png", "cup of espresso on a red saucer with a spoon"),
    "astronaut": ("samples/faces/astronaut.png", "astronaut in an orange suit holding a helmet, flag, shuttle"),
    "motorcycle": ("skimage/motorcycle_left.png", "red motorcycle in a garage"),
    "rocket": ("skimage/rocket.jpg", "rocket on its launch pad at dusk, with lit towers"),
    "pagoda": ("sklearn/china.jpg", "chinese pagoda among trees above a lake"),
    "cruise": ("samples/camera/phone-wide-9mp.jpg", "harbour across blue water, a cruise ship at the quay"),
    "boats": ("plasma/EveningGlow/contents/images/2560x1600.jpg", "rowing boats on a lake shore at sunset"),
    "ladybird": ("mate/LadyBird.jpg", "ladybird on a grass stem among forget-me-nots"),
    "dragonfly": ("lomiri/Dragonfly_by_Bolly.jpg", "dragonfly on a twig among hazel leaves, blue sky"),
    "nuthatch": ("lomiri/Kleiber_by_Lukas_Baubkus.jpg", "nuthatch on a tree trunk"),
    "drop": ("mate/Aqua.jpg", "water drop splashing into water"),
    "dahlia": ("sklearn/flower.jpg", "orange dahlia on dark green"),
    "yellow": ("mate/YellowFlower.jpg", "yellow flower close up on black"),
    "wisteria": ("samples/camera/phone-8mp.jpg", "hanging purple wisteria flowers"),
    "fig": ("lomiri/Picture_0B_by_freespace.jpg", "halved fig in a red bowl on concrete"),
    "brushes": ("lomiri/Picture_1A_by_freespace.jpg", "paint brushes with coloured bristles"),
    "clock": ("lomiri/greentock_by_Peter_Nerlich.jpg", "white wall clock seen from the side"),
    "drum": ("lomiri/Wine_by_Jakkub_Mede.jpg", "djembe drum on a beanbag, wine bottle and glass on a pallet table"),
    "trail": ("lomiri/picosdeeuropa_by_Aitzol_Berasategi.jpg", "hiking trail below rocky mountains with snow"),
    "creek": ("lomiri/life_by_Aitzol_Berasategi.jpg", "stream over rocks in a forest"),
    "forestpath": ("plasma/Path/contents/images/2560x1600.jpg", "path through a dark pine forest"),
    "kite": ("plasma/Kite/contents/images/2560x1600.jpg", "small kite in a blue sky with clouds"),
    "museum": ("samples/camera/phone-12mp.jpg", "large battle painting on a museum wall"),
    "photographer": ("samples/faces/camera.png", "man with a camera on a tripod, black and white"),
    "hopper": ("mpl/grace_hopper.jpg", "portrait of an elderly woman in navy uniform, flag"),
    "cups": ("plasma/ColorfulCups/contents/images/2560x1600.jpg", "rows of colourful plastic cups from above"),
    "leaves": ("plasma/FallenLeaf/contents/images/2560x1600.jpg", "fallen autumn leaves on the ground"),
    "dandelions": ("lomiri/seeding_by_Clements_Engelhardt.jpg", "dandelion clocks in a meadow at sunset"),
    "moon": ("skimage/moon.png", "grey lunar surface with craters"),
    "coins": ("skimage/coins.png", "old coins in rows, black and white"),
    "storm": ("mate/Storm.jpg", "storm clouds over a road, blurred"),
    "fogpier": ("plasma/ColdRipple/contents/images/2560x1600.jpg", "jetty into fog, black and white"),
    "galaxies": ("skimage/hubble_deep_field.jpg", "many galaxies in deep space"),
    "hillside": ("lomiri/aitzgorri_by_Aitzol_Berasategi.jpg", "green meadow, autumn forest, mountain behind"),
    "hilltop": ("lomiri/sunset_by_Aitzol_Berasategi.jpg", "sun low over a hilltop with a round stone table"),
    "toybird": ("lomiri/free_by_Peter_Nerlich.jpg", "wooden toy bird hanging under round lamps"),
    "bridge": ("lomiri/Bridge_by_Sander_Klootwijk.jpg", "bridge cables over a beach and mudflats"),
    "marigold": ("mate/Garden.jpg", "red marigold flower"),
    "dune": ("mate/Dune.jpg", "dune grass with the sea behind"),
    "wood": ("mate/Wood.jpg", "pale wooden planks close up"),
    "seeds": ("mate/TwoWings.jpg", "dandelion seeds over an orange flower"),
    "grass": ("mate/GreenMeadow.jpg", "fresh green grass blades"),
    "raindrops": ("mate/RainDrops.jpg", "raindrops on green leaves"),
    "leaf": ("mate/Blinds.jpg", "green leaf close up"),
    "gerbera": ("mate/FreshFlower.jpg", "orange gerbera close up"),
    "retina": ("skimage/retina.jpg", "photo of the back of an eye, a retina"),
    "village": ("samples/camera/compact-gps.jpg", "old houses on a green hillside with pines"),
    "jetty": ("plasma/BytheWater/contents/images/2560x1600.jpg", "wooden jetty on a lake, blurred"),
    "misty": ("plasma/DarkestHour/contents/images/2560x1600.jpg", "dark blue misty lake"),
    "facade": ("plasma/Grey/contents/images/2560x1600.jpg", "wavy facade of a building, black and white"),
    "moss": ("plasma/OneStandsOut/contents/images/2560x1600.jpg", "green moss from above, one orange tuft"),
    "dusk": ("plasma/summer_1am/contents/images/2560x1600.jpg", "calm lake at dusk, reeds"),
    "autumntree": ("plasma/Autumn/contents/images/2560x1600.jpg", "painting: autumn tree, girl and leaves"),
    "rocketmeadow": ("plasma/SafeLanding/contents/images/5120x2880.jpg", "drawing: toy rocket in a meadow, lake"),
}

LANGUAGES = ["de", "en", "es", "fr", "it", "nl"]
PHOTO_OF = {"de": "ein foto von {}", "en": "a photo of {}", "es": "una foto de {}", "fr": "une photo de {}",
            "it": "una foto di {}", "nl": "een foto van {}"}

# Per wanted photo, per language in LANGUAGES' order. "[x]" is typed only after "a photo of"; "bare|phrase" gives
# the phrase after "a photo of" whole where the bare query's words change.
QUERIES = {
    "dogs": ["zwei hunde am fenster|zwei hunden am fenster", "two dogs at the window", "dos perros en la ventana",
             "deux chiens à la fenêtre", "due cani alla finestra", "twee honden bij het raam"],
    "cat": ["getigerte katze|einer getigerten katze", "[a ]tabby cat", "[un ]gato atigrado", "[un ]chat tigré",
            "[un ]gatto tigrato", "[een ]gestreepte kat"],
    "coffee": ["tasse kaffee|einer tasse kaffee", "[a ]cup of coffee", "[una ]taza de café", "[une ]tasse de café",
               "[una ]tazza di caffè", "[een ]kopje koffie"],
    "astronaut": ["astronautin mit helm|einer astronautin mit helm", "[an ]astronaut with a helmet",
                  "[una ]astronauta con casco", "[une ]astronaute avec un casque", "[un']astronauta con il casco",
                  "[een ]astronaut met helm"],
    "motorcycle": ["rotes motorrad in der garage|einem roten motorrad in der garage", "[a ]red motorcycle in a garage",
                   "[una ]moto roja en el garaje", "[une ]moto rouge dans le garage", "[una ]moto rossa in garage",
                   "[een ]rode motor in de garage"],
    "rocket": ["rakete auf der startrampe|einer rakete auf der startrampe", "[a ]rocket on the launch pad",
               "[un ]cohete en la plataforma de lanzamiento", "[une ]fusée sur le pas de tir",
               "[un ]razzo sulla rampa di lancio", "[een ]raket op het lanceerplatform"],
    "pagoda": ["chinesische pagode|einer chinesischen pagode", "[a ]chinese pagoda", "[una ]pagoda china",
               "[une ]pagode chinoise", "[una ]pagoda cinese", "[een ]chinese pagode"],
    "cruise": ["kreuzfahrtschiff im hafen|einem kreuzfahrtschiff im hafen", "[a ]cruise ship in the harbour",
               "[un ]crucero en el puerto", "[un ]bateau de croisière dans le port",
               "[una ]nave da crociera nel porto",
               "[een ]cruiseschip in de haven"],
    "boats": ["ruderboote am see bei sonnenuntergang|ruderbooten am see bei sonnenuntergang",
              "rowing boats on the lake at sunset", "barcas de remos en el lago al atardecer",
              "barques sur le lac au coucher du soleil", "barche a remi sul lago al tramonto",
              "roeiboten aan het meer bij zonsondergang"],
    "ladybird": ["marienkäfer auf einem grashalm|einem marienkäfer auf einem grashalm",
                 "[a ]ladybug on a blade of grass",
                 "[una ]mariquita en una brizna de hierba", "[une ]coccinelle sur un brin d'herbe",
                 "[una ]coccinella su un filo d'erba", "[een ]lieveheersbeestje op een grassprietje"],
    "dragonfly": ["libelle auf einem zweig|einer libelle auf einem zweig", "[a ]dragonfly on a branch",
                  "[una ]libélula en una rama", "[une ]libellule sur une branche", "[una ]libellula su un ramo",
                  "[een ]libel op een tak"],
    "nuthatch": ["vogel am baumstamm|einem vogel am baumstamm", "[a ]bird on a tree trunk",
                 "[un ]pájaro en un tronco", "[un ]oiseau sur un tronc d'arbre", "[un ]uccello su un tronco",
                 "[een ]vogel op een boomstam"],
    "drop": ["wassertropfen|einem wassertropfen", "[a ]water drop", "[una ]gota de agua", "[une ]goutte d'eau",
             "[una ]goccia d'acqua", "[een ]waterdruppel"],
    "dahlia": ["orange dahlie|einer orangen dahlie", "[an ]orange dahlia", "[una ]dalia naranja", "[un ]dahlia orange",
               "[una ]dalia arancione", "[een ]oranje dahlia"],
    "yellow": ["gelbe blume|einer gelben blume", "[a ]yellow flower", "[una ]flor amarilla", "[une ]fleur jaune",
               "[un ]fiore giallo", "[een ]gele bloem"],
    "wisteria": ["lila blüten", "purple flowers", "flores moradas", "fleurs violettes", "fiori viola",
                 "paarse bloemen"],
    "fig": ["feige in einer roten schale|einer feige in einer roten schale", "[a ]fig in a red bowl",
            "[un ]higo en un cuenco rojo", "[une ]figue dans un bol rouge", "[un ]fico in una ciotola rossa",
            "[een ]vijg in een rode schaal"],
    "brushes": ["pinsel", "paint brushes", "pinceles", "pinceaux", "pennelli", "penselen"],
    "clock": ["wanduhr|einer wanduhr", "[a ]wall clock", "[un ]reloj de pared", "[une ]horloge murale",
              "[un ]orologio da parete", "[een ]wandklok"],
    "drum": ["trommel und weinflasche|einer trommel und einer weinflasche", "[a ]drum and a bottle of wine",
             "[un ]tambor y una botella de vino", "[un ]tambour et une bouteille de vin",
             "[un ]tamburo e una bottiglia di vino", "[een ]trommel en een wijnfles"],
    "trail": ["wanderweg in den bergen mit schnee|einem wanderweg in den bergen mit schnee",
              "[a ]hiking trail in snowy mountains", "[un ]sendero en la montaña con nieve",
              "[un ]sentier de randonnée en montagne enneigée", "[un ]sentiero in montagna con la neve",
              "[een ]wandelpad in de bergen met sneeuw"],
    "creek": ["bach im wald|einem bach im wald", "[a ]stream in the forest", "[un ]arroyo en el bosque",
              "[un ]ruisseau dans la forêt", "[un ]ruscello nel bosco", "[een ]beekje in het bos"],
    "forestpath": ["waldweg|einem waldweg", "[a ]forest path", "[un ]camino en el bosque", "[un ]chemin forestier",
                   "[un ]sentiero nel bosco", "[een ]bospad"],
    "kite": ["drachen am himmel|einem drachen am himmel", "[a ]kite in the sky", "[una ]cometa en el cielo",
             "[un ]cerf-volant dans le ciel", "[un ]aquilone nel cielo", "[een ]vlieger in de lucht"],
    "museum": ["gemälde im museum|einem gemälde im museum", "[a ]painting in a museum", "[un ]cuadro en un museo",
               "[un ]tableau dans un musée", "[un ]quadro in un museo", "[een ]schilderij in een museum"],
    "photographer": ["mann mit kamera|einem mann mit kamera", "[a ]man with a camera", "[un ]hombre con cámara",
                     "[un ]homme avec un appareil photo", "[un ]uomo con la macchina fotografica",
                     "[een ]man met camera"],
    "hopper": ["alte frau in uniform|einer alten frau in uniform", "[an ]old woman in uniform",
               "[una ]mujer mayor con uniforme", "[une ]vieille dame en uniforme", "[una ]donna anziana in uniforme",
               "[een ]oude vrouw in uniform"],
    "cups": ["bunte becher|bunten bechern", "colourful cups", "vasos de colores", "gobelets colorés",
             "bicchieri colorati", "gekleurde bekers"],
    "leaves": ["herbstlaub", "autumn leaves", "hojas de otoño", "feuilles d'automne", "foglie autunnali",
               "herfstbladeren"],
    "dandelions": ["pusteblumen bei sonnenuntergang", "dandelions at sunset", "dientes de león al atardecer",
                   "pissenlits au coucher du soleil", "soffioni al tramonto", "paardenbloemen bij zonsondergang"],
    "moon": ["mondkrater", "craters on the moon", "cráteres de la luna", "cratères de la lune", "crateri lunari",
             "kraters op de maan"],
    "coins": ["alte münzen|alten münzen", "old coins", "monedas antiguas", "pièces de monnaie anciennes",
              "monete antiche", "oude munten"],
    "storm": ["gewitterwolken über der straße", "storm clouds over the road", "nubes de tormenta sobre la carretera",
              "nuages d'orage sur la route", "nuvole temporalesche sulla strada", "onweerswolken boven de weg"],
    "fogpier": ["steg im nebel|einem steg im nebel", "[a ]jetty in the fog", "[un ]muelle en la niebla",
                "[un ]ponton dans le brouillard", "[un ]pontile nella nebbia", "[een ]steiger in de mist"],
    "galaxies": ["galaxien im weltall", "galaxies in space", "galaxias en el espacio", "galaxies dans l'espace",
                 "galassie nello spazio", "sterrenstelsels in de ruimte"],
}


def forms(language, query):
    """The bare query and the "a photo of ..." one."""
    bare, _, phrase = query.partition("|")
    phrase = re.sub(r"\[(.*?)\]", r"\1", phrase or bare)
    bare = re.sub(r"\[.*?\]", "", bare)
    if language == "fr" and phrase[0] in "aeiouhé":
        return bare, "une photo d'" + phrase
    return bare, PHOTO_OF[language].format(phrase)


def normalised(vectors):
    vectors = np.asarray(vectors, dtype=np.float64).reshape(len(vectors), -1)
    return vectors / np.linalg.norm(vectors, axis=1, keepdims=True)


def photo_path(where, samples):
    root, _, rest = where.partition("/")
    return (samples if root == "samples" else ROOTS[root]) / rest


def main(models, samples):
    processor = SiglipImageProcessor.from_pretrained(MODEL, revision=REVISION, use_fast=False)
    tokenizer = AutoTokenizer.from_pretrained(MODEL, revision=REVISION)
    full = AutoModel.from_pretrained(MODEL, revision=REVISION).eval()
    vision = onnxruntime.InferenceSession(str(models / "siglip2_vision_int8.onnx"))
    text = onnxruntime.InferenceSession(str(models / "siglip2_text_int8.onnx"))

    names = list(PHOTOS)
    pixels = [processor(images=ImageOps.exif_transpose(Image.open(photo_path(PHOTOS[n][0], samples))).convert("RGB"),
                        return_tensors="np")["pixel_values"] for n in names]
    with torch.no_grad():
        images = {"int8": normalised([vision.run(["pooler_output"], {"pixel_values": p})[0] for p in pixels]),
                  "fp32": normalised([full.get_image_features(pixel_values=torch.from_numpy(p)).numpy()
                                      for p in pixels])}

    def ranks(kind, queries):
        ids = [tokenizer(q.lower(), padding="max_length", max_length=TEXT_LENGTH, truncation=True,
                         return_tensors="np")["input_ids"].astype(np.int64) for q in queries]
        if kind == "int8":
            vectors = [text.run(["pooler_output"], {"input_ids": i})[0] for i in ids]
        else:
            with torch.no_grad():
                vectors = [full.get_text_features(input_ids=torch.from_numpy(i)).numpy() for i in ids]
        return np.argsort(-(normalised(vectors) @ images[kind].T), axis=1)

    rows, misses = [], []
    for column, language in enumerate(LANGUAGES):
        row = [language]
        for form in (0, 1):
            queries = [forms(language, q[column])[form] for q in QUERIES.values()]
            for kind in ("int8", "fp32"):
                order = ranks(kind, queries)
                hits = [names.index(w) in o[:TOP] for w, o in zip(QUERIES, order)]
                row.append(sum(hits))
                misses += [(language, kind, q, PHOTOS[w][1], PHOTOS[names[o[0]]][1], list(o).index(names.index(w)) + 1)
                           for q, w, o, h in zip(queries, QUERIES, order, hits) if not h]
        rows.append(row)

    total = len(QUERIES)
    print(f"\nwanted photo among the first {TOP} of {len(PHOTOS)} photos, out of {total} queries per cell\n")
    print(f"{'':4}{'bare int8':>11}{'bare fp32':>11}{'photo of int8':>15}{'photo of fp32':>15}")
    for language, *cells in rows + [["all", *np.sum([r[1:] for r in rows], axis=0)]]:
        print(f"{language:4}" + "".join(f"{c:>{w}}" for c, w in zip(cells, (11, 11, 15, 15))))
    missed = {(language, kind, query) for language, kind, query, *_ in misses}
    print("\nmissed (language, model, query: wanted photo, its rank, first photo found):")
    for language, kind, query, wanted, first, rank in misses:
        other = "fp32" if kind == "int8" else "int8"
        only = "" if (language, other, query) in missed else f"  <- {other} finds it"
        print(f"  {language} {kind} {query!r}: {wanted}, rank {rank}, found {first}{only}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))
