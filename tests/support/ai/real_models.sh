# shellcheck shell=bash
# Sourced by scripts/test. Makes the real SigLIP 2 encoders that the tests hold against the reference libraries, in a
# cache outside the checkout, and names their folder in FRAMEGROVE_REAL_MODELS. Where the model hub cannot be reached,
# it says so in one line, and those tests are skipped.

real_models_cache=${XDG_CACHE_HOME:-$HOME/.cache}/framegrove-tests
real_models_revision=75de2d55ec2d0b4efc50b3e9ad70dba96a7b2fa2

# Whether the folder holds the very files that tests/ai/reference was made from.
real_models_match() {
  python3 - "$1" tests/ai/reference/files.json <<'PY'
import hashlib, json, sys
from pathlib import Path

folder = Path(sys.argv[1])
wanted = {name: value for name, value in json.loads(Path(sys.argv[2]).read_text()).items() if " " not in name}
def matches(name, value):
    path = folder / name
    return path.is_file() and hashlib.file_digest(path.open("rb"), "sha256").hexdigest() == value
sys.exit(0 if all(matches(name, value) for name, value in wanted.items()) else 1)
PY
}

# Called where a failure would not end the script, so each step goes on only after the last.
make_real_models() {
  local folder=$1 made=$real_models_cache/made
  python3 -m venv "$real_models_cache/venv" &&
    "$real_models_cache/venv/bin/pip" install --quiet --no-cache-dir -r tests/support/ai/requirements.txt &&
    "$real_models_cache/venv/bin/python" tests/support/ai/make_siglip_int8.py "$made" &&
    mkdir -p "$folder" &&
    mv "$made/vision_model_int8.onnx" "$folder/siglip2_vision_int8.onnx" &&
    mv "$made/text_model_int8.onnx" "$folder/siglip2_text_int8.onnx" &&
    mv "$made/tokenizer.json" "$folder/siglip2_tokenizer.json" &&
    # Gigabytes that only making the files needs.
    rm -rf "$real_models_cache/venv"
}

prepare_real_models() {
  local folder=$real_models_cache/real-models
  if ! real_models_match "$folder"; then
    if ! curl --silent --fail --output /dev/null --max-time 30 \
      "https://huggingface.co/api/models/google/siglip2-base-patch16-224/revision/$real_models_revision"; then
      echo "The model hub cannot be reached: the tests on the real models are skipped."
      return 0
    fi
    echo "Making the real models in $folder…"
    mkdir -p "$real_models_cache"
    # Where the machine cannot install or run what makes them, the tests on them cannot run: that is no fault of theirs.
    make_real_models "$folder" >"$real_models_cache/make.log" 2>&1 || {
      tail -n 20 "$real_models_cache/make.log" >&2
      echo "The real models could not be made (see $real_models_cache/make.log): the tests on them are skipped."
      return 0
    }
    real_models_match "$folder" || {
      echo "The real models made in $folder are not those that tests/ai/reference was made from." >&2
      return 1
    }
  fi
  export FRAMEGROVE_REAL_MODELS=$folder
}
